// The mushroom cap's formula: the top of the ellipsoid x^2/4 + y^2 + z^2 = 1,
// from 15 degrees of latitude up to the pole, as a mesh of n meridians by n
// rows. Plain math, shared by the cap vantrel draws in immediate mode and
// the cap's mesh, so that both take every point from the same lines.
#pragma once

// A point of the cap mesh, before the cap is moved into place. Its normal
// is (x / 4, y, z), the ellipsoid's outward gradient, left unnormalised.
struct CapPoint {
    double x, y, z;
};

// The sine and cosine of one meridian's longitude or one row's latitude:
// every vertex on that meridian or row shares them.
struct CapAngle {
    double sine, cosine;
};

// Meridian i, 0 to n: longitude 0 on the +z side, growing towards +x;
// i = n closes the ring where i = 0 opened it.
CapAngle capLongitude(int i, int n);

// Row j, 0 to n: latitude 15 degrees at the rim (j = 0), 90 at the top.
CapAngle capLatitude(int j, int n);

// The point where a meridian meets a row.
inline CapPoint capPointAt(CapAngle longitude, CapAngle latitude) {
    return {2 * longitude.sine * latitude.cosine, latitude.sine,
            longitude.cosine * latitude.cosine};
}

// Point (i, j) of a mesh of resolution n.
inline CapPoint capPoint(int i, int j, int n) {
    return capPointAt(capLongitude(i, n), capLatitude(j, n));
}

// The normal sent with a point: the gradient (x / 4, y, z), unnormalised,
// as single-precision floats, which is how glNormal3f receives it.
struct CapNormal {
    float x, y, z;
};

inline CapNormal capNormalAt(const CapPoint& p) {
    return {static_cast<float>(0.25 * p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

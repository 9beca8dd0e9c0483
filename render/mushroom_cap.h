// The mushroom cap: the top of the ellipsoid x^2/4 + y^2 + z^2 = 1, from 15
// degrees of latitude up to the pole, as a mesh of `capResolution`
// meridians by `capResolution` rows.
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

// Sends the normal and the vertex of point (i, j) at the current resolution.
void emitCapVertex(int i, int j);

// Every strip climbs the same rows, so the rows' angles are worked out once
// per frame into a table on the stack. Rows past its end (a resolution above
// 4096) are worked out strip by strip: the resolution has no limit, and
// nothing is kept from one frame to the next.
constexpr int rowsWorkedOutOnce = 4096;

struct CapRows {
    int resolution;
    CapAngle worked[rowsWorkedOutOnce];
};

void workOutCapRows(CapRows& rows, int n);

// Row j's angle: from the table where it has one, worked out if not.
CapAngle capRow(const CapRows& rows, int j);

// The quad strip between two neighbouring meridians, from the rim up to the
// last row below the top.
void drawCapStrip(CapAngle left, CapAngle right, const CapRows& rows);

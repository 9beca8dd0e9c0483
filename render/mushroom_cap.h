// The mushroom cap: the top of the ellipsoid x^2/4 + y^2 + z^2 = 1, from 15
// degrees of latitude up to the pole, as a mesh of `capResolution`
// meridians by `capResolution` rows.
#pragma once

// A point of the cap mesh, before the cap is moved into place. Its normal
// is (x / 4, y, z), the ellipsoid's outward gradient, left unnormalised.
struct CapPoint {
    double x, y, z;
};

// Meridian i (0 to resolution; i = resolution closes the ring where i = 0
// opened it) and row j (0 at the rim to resolution at the top).
CapPoint capPoint(int i, int j, int resolution);

// Sends the normal and the vertex of point (i, j) at the current resolution.
void emitCapVertex(int i, int j);

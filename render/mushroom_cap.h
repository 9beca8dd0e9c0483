// The mushroom cap: the top of the ellipsoid x^2/4 + y^2 + z^2 = 1, from 15
// degrees of latitude up to the pole, as a mesh of `capResolution`
// meridians by `capResolution` rows.
#pragma once

#include "mesh/cap_formula.h"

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

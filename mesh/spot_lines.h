// A spotlight drawn as lines, GL-free: its axis, and its cone as lines from
// the light along the cutoff's angle joined by a ring at their far ends. One
// fixed-size list, made in place every frame without the heap, which
// fixed-function GL sends vertex by vertex and vantrel-core copies into a
// buffer, so that both draw the very same lines.
#pragma once

#include "mesh/mesh.h"

// Lines along the cone's side, and the ring's segments.
constexpr int spotConeSides = 8;
constexpr int spotRingSegments = 24;
constexpr int spotLineCount = 1 + spotConeSides + spotRingSegments;
constexpr int spotLineEndCount = 2 * spotLineCount;

struct SpotLines {
    // Two ends a line, in the coordinates the spot direction is given in,
    // the light at the origin: first the axis, then the side's lines from
    // the light out, then the ring's segments round the axis.
    float ends[spotLineEndCount][3];
    // The spot direction at unit length: every end's normal, so that the
    // lines have one of their own (their colour, the marker's emission,
    // does not depend on it).
    float axis[3];
};

// The lines of a cone of `cutoffDegrees` (0 to 90) about `direction`, each
// line from the light `length` long: the axis reaches `length` along the
// direction, the ring lies `length` cos(cutoff) along it, `length`
// sin(cutoff) round it. Only the direction's way counts, however short or
// long it is (a direction of no length is taken as GL's start, (0, 0, -1)).
SpotLines spotLines(float cutoffDegrees, const float direction[3], float length);

// The lines as a renderer draws them: each end a vertex with the axis as
// its normal, each line provoked by its second end and of no polygon, as
// the marker's are. Into an array of spotLineEndCount, so that a frame
// needs no heap.
void spotLineVertices(const SpotLines& lines, MeshVertex* vertices);
// The same as a mesh, its lines over its vertices in order (mesh/meshes.cpp,
// with the meshes built on the heap).
Mesh spotLinesMesh(const SpotLines& lines);

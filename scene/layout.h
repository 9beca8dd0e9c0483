// Where things are: the lens, the eye, and the place, size and tessellation
// of every object. Both renderers build the same picture from these: vantrel
// through the matrix stack and the toolkit's shapes, vantrel-core through
// matrices and meshes of its own.
#pragma once

#include "platform/gl.h"

// A narrow 12 degree lens from 35 units away: the whole scene fits between
// the near plane at 20 and the far plane at 50.
constexpr double lensFieldOfView = 12.0;  // degrees, vertically
constexpr double lensNear = 20.0;
constexpr double lensFar = 50.0;

// The aspect ratio of a window: a width or height of 0 (a minimised window)
// is taken as 1, so that it never divides by zero.
inline double lensAspect(int width, int height) {
    const int aspectWidth = width == 0 ? 1 : width;
    const int aspectHeight = height == 0 ? 1 : height;
    return static_cast<double>(aspectWidth) / aspectHeight;
}

// A fixed eye 35 units away, the scene's origin 2.5 below the line of sight.
constexpr GLfloat eyeDrop = -2.5F;
constexpr GLfloat eyeDistance = -35.0F;

// The light markers: small wire spheres at the lights' positions.
constexpr double markerRadius = 0.125;
constexpr int markerSlices = 10, markerStacks = 10;
// A spotlight's axis and the lines of its cone, drawn from its marker
// (mesh/spot_lines.h): each this long, enough to show the way it points
// from a light above the objects without reaching the floor.
constexpr float spotLineLength = 1.5F;

// The cone stands at x = 2 under the cap; the toolkit's cone points along
// +z and is turned by -90 degrees about x to stand up.
constexpr GLfloat conePlace[3] = {2, 0, 0};
constexpr GLfloat coneTurn = -90.0F;
constexpr double coneBase = 0.75, coneHeight = 2.0;
constexpr int coneSlices = 8, coneStacks = 8;

// The cap's ellipsoid is centred here; its top is the cone's tip.
constexpr GLfloat capCentre[3] = {2, 1, 0};

// The figure at the left: five thin ellipsoids, each a unit sphere squeezed
// to 0.2 across and stretched to `length` along its long axis.
struct FigurePart {
    GLfloat x, y;    // centre, in the plane z = 0
    GLfloat angle;   // tilt of the long axis in the x-y plane, degrees
    GLfloat length;  // half the length from tip to tip
};

constexpr FigurePart figureParts[] = {
    {-2.5F, 0.5F, -45.0F, 0.66F},                                // legs
    {-1.5F, 0.5F, 45.0F, 0.66F},  {-2.0F, 2.0F, -45.0F, 1.33F},  // body
    {-2.5F, 3.5F, 45.0F, 0.66F},                                 // arms
    {-1.5F, 3.5F, -45.0F, 0.66F},
};
constexpr int figurePartCount = sizeof figureParts / sizeof figureParts[0];
constexpr GLfloat figureWidth = 0.2F;
constexpr double figureSphereRadius = 1.0;
constexpr int figureSlices = 8, figureStacks = 8;

// The pixels the explanation is tested at, one table for every explainer:
// a link, a point of the scene the pixel shows, and the object there.
#pragma once

#include <ostream>

#include "lab/explain.h"

struct ExplainCase {
    const char* name;
    const char* link;
    double point[3];  // a point of the scene the pixel shows
    LabHit hit;
    // Lines cover few pixels: the nearest pixel to the point that is lit
    // at all is explained.
    bool nearestLit;
};

inline void PrintTo(const ExplainCase& c, std::ostream* out) {
    *out << c.name << " #" << c.link;
}

inline const ExplainCase explainCases[] = {
    {"floor", "wireframeMode=0", {0.5, 0, 3}, LabHit::floor, false},
    {"cone", "wireframeMode=0", {2, 0.4, 0.6}, LabHit::cone, false},
    {"cap", "wireframeMode=0&cap.GL_SHININESS=10", {2, 1.7, 0.7}, LabHit::cap, false},
    {"figure", "wireframeMode=0&figure.GL_SHININESS=5", {-2, 2, 0.2}, LabHit::figure, false},
    {"marker", "wireframeMode=0", {-5, 5, 0}, LabHit::marker, true},
    {"background", "wireframeMode=0", {0, 6, 0}, LabHit::background, false},
    {"floor_from_below_two_sided",
     "wireframeMode=0&elevation=-30&GL_LIGHT_MODEL_TWO_SIDE=1&GL_LIGHT1.GL_POSITION=0,-3,0,1&"
     "floor.GL_EMISSION=0.1,0,0.2,1",
     {0.5, 0, 3},
     LabHit::floor,
     false},
    {"cone_in_a_spot",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=0.3,-1,0&GL_LIGHT1.GL_SPOT_CUTOFF=60&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=3",
     {2, 0.4, 0.6},
     LabHit::cone,
     false},
    {"floor_attenuated",
     "wireframeMode=0&GL_LIGHT1.GL_LINEAR_ATTENUATION=0.4&"
     "GL_LIGHT0.GL_QUADRATIC_ATTENUATION=0.1&GL_LIGHT2.GL_CONSTANT_ATTENUATION=4",
     {-1, 0, 2},
     LabHit::floor,
     false},
    {"cap_local_viewer",
     "wireframeMode=0&GL_LIGHT_MODEL_LOCAL_VIEWER=1&cap.GL_SHININESS=10",
     {2, 1.7, 0.7},
     LabHit::cap,
     false},
    {"cone_flat_turned",
     "wireframeMode=0&smoothShading=0&azimuth=-20&elevation=20",
     {2, 0.4, 0.6},
     LabHit::cone,
     false},
    {"cap_wireframe", "capResolution=12&elevation=20", {2, 1.6, 0.8}, LabHit::cap, true},
    {"cone_in_a_spot_that_falls_off",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=0.3,-1,0&GL_LIGHT1.GL_SPOT_CUTOFF=60&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=3&GL_LIGHT1.GL_LINEAR_ATTENUATION=0.1&"
     "GL_LIGHT0.GL_QUADRATIC_ATTENUATION=0.02",
     {2, 0.4, 0.6},
     LabHit::cone,
     false},
    {"figure_without_normalize",
     "wireframeMode=0&GL_NORMALIZE=0&figure.GL_SHININESS=5",
     {-2, 2, 0.2},
     LabHit::figure,
     false},
    // A light that is off is not listed.
    {"cone_with_the_white_light_off",
     "wireframeMode=0&lightOn=1,0,1",
     {2, 0.4, 0.6},
     LabHit::cone,
     false},
    // Flat shading on large polygons whose corners differ: the pixel is its
    // last corner's colour, and a corner read back as another shows.
    {"cap_flat_coarse",
     "wireframeMode=0&smoothShading=0&capResolution=4&cap.GL_SHININESS=10",
     {2, 1.7, 0.7},
     LabHit::cap,
     false},
    {"floor_flat_in_a_spot",
     "wireframeMode=0&smoothShading=0&GL_LIGHT1.GL_SPOT_DIRECTION=0,-1,1&"
     "GL_LIGHT1.GL_SPOT_CUTOFF=90&GL_LIGHT1.GL_SPOT_EXPONENT=2",
     {0.5, 0, 3},
     LabHit::floor,
     false},
    // The limits the link accepts: a light so far off that its distance
    // squared is more than a float holds, one with no fall-off at all, a
    // spot of cutoff 0 (only its axis) and 90 (a half space), and a back
    // face lit one-sided, as the front.
    {"floor_under_a_light_at_1e20",
     "wireframeMode=0&GL_LIGHT1.GL_POSITION=1e20,0,0,1",
     {0.5, 0, 3},
     LabHit::floor,
     false},
    {"cone_lit_without_fall_off",
     "wireframeMode=0&GL_LIGHT1.GL_CONSTANT_ATTENUATION=0",
     {2, 0.4, 0.6},
     LabHit::cone,
     false},
    {"cone_in_a_spot_of_cutoff_0",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_CUTOFF=0",
     {2, 0.4, 0.6},
     LabHit::cone,
     false},
    {"floor_in_a_spot_of_cutoff_90",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=0,-1,0.2&GL_LIGHT1.GL_SPOT_CUTOFF=90&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=1",
     {0.5, 0, 3},
     LabHit::floor,
     false},
    {"floor_from_below_one_sided",
     "wireframeMode=0&elevation=-30&GL_LIGHT1.GL_POSITION=0,-3,0,1",
     {0.5, 0, 3},
     LabHit::floor,
     false},
    // A marker is lines whatever the switches say, and lit by its emission,
    // its light's diffuse colour: the green light's, flat and turned.
    {"marker_flat_turned",
     "wireframeMode=0&smoothShading=0&azimuth=30&elevation=10&GL_LIGHT2.GL_DIFFUSE=0.2,1,0.6,1",
     {5, 5, 0},
     LabHit::marker,
     true},
    // A spotlight's axis and cone belong to its marker: a pixel on the axis
    // below the white light is the marker's, in its emission; then the red
    // light's, flat, its cone turned.
    {"spot_axis",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=0,-1,0&GL_LIGHT1.GL_SPOT_CUTOFF=30",
     {0, 4.1, 0},
     LabHit::marker,
     true},
    {"spot_axis_flat_turned",
     "smoothShading=0&azimuth=-25&GL_LIGHT0.GL_SPOT_DIRECTION=1,-1,0&GL_LIGHT0.GL_SPOT_CUTOFF=45",
     {-4.3, 4.3, 0},
     LabHit::marker,
     true},
};

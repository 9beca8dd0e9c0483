// Why a pixel has its colour: the lighting equation at the point it shows,
// term by term, as the equation's own shader gave the numbers (render/
// lab_explain.h). No GL here: the page turns it into words.
#pragma once

#include <string>

#include "lab/state.h"

// What a pixel shows. The numbers follow the order of the frame.
enum class LabHit { background, marker, floor, cone, cap, figure };
const char* labHitName(LabHit hit);  // "", "marker", "floor", ...

struct LabLightTerms {
    bool on;
    float attenuation;
    float spot;
    float ambient[3];
    float normalDotLight;  // N.L, before the diffuse term takes it from 0 up
    float diffuse[3];
    float normalDotHalf;  // N.H, where the surface faces the light
    float highlight;      // N.H to the power of the shininess
    float specular[3];
};

struct PixelExplanation {
    LabHit hit;
    float eye[3];     // the point in eye coordinates
    float normal[3];  // its normal there, as the equation took it
    float emission[3];
    float globalAmbient[3];
    LabLightTerms lights[labLightCount];
    float sum[3];  // before GL clamps it
    int rgb[3];    // the colour shown, 0 to 255: the sum clamped, or per vertex the blend

    // Per-vertex shading: the equation was worked out at the vertices, and
    // the pixel is blended from their colours, those of its triangle's
    // three corners (in the order the triangle lists them, the last its
    // provoking vertex) or of its edge's two ends. The terms above are then
    // not filled. With flat shading a triangle takes its last corner's
    // colour alone; an edge is lit at its polygon's provoking vertex at
    // both ends.
    bool perVertex;
    bool flatShading;
    int vertexCount;  // 3, or 2 for an edge (wireframe, the light markers)
    float vertexColors[3][4];

    // The renderer could not draw into a float target (WebGL 2 without
    // EXT_color_buffer_float): nothing else is filled.
    bool noFloatTarget;
};

// A channel as one of the 256 levels a pixel shows: clamped to 0 to 1 as
// GL clamps it, an infinite channel to 0 or 255. A channel that is not a
// number (0 times infinity) GL's clamp leaves undefined; it is given 0.
int levelOf(float channel);

// The explanation as lines of text: the object, the point, each term with
// its numbers, the sum and the clamped colour; or, per vertex, the
// vertices' colours and how the pixel is made of them.
std::string describeExplanation(const PixelExplanation& explanation);

// What the page shows of it, as JSON:
// {"object":"cap","rgb":"12,34,56","text":"..."}: the object as labHitName
// names it ("" for the background), the colour explained, 0 to 255, and the
// text of describeExplanation.
std::string explanationAsJson(const PixelExplanation& explanation);

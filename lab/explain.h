// Why a pixel has its colour: the lighting equation at the point it shows,
// term by term, as the equation's own shader gave the numbers (render/
// lab_explain.h). No GL here: the page turns it into words.
#pragma once

#include <string>
#include <vector>

#include "lab/state.h"

// What a pixel shows. The numbers follow the order of the frame.
enum class LabHit { background, marker, floor, cone, cap, figure };
const char* labHitName(LabHit hit);  // "", "marker", "floor", ...

// One light's terms at the point, as the equation's shader gave them, and
// the light as the state set it (its colours are the terms' light factors).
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
    float distance;   // from the light to the point: a positional light's
    float alongAxis;  // cosine of the angle off the spot's axis, with a cone
    LabLight light;   // what glLightfv set (explainFactors)
};

// Which face the point is of, and how it was lit.
enum class LabFace { front, backLitAsFront, backReversed };

struct PixelExplanation {
    LabHit hit;
    float eye[3];     // the point in eye coordinates
    float normal[3];  // its normal there, as the equation took it
    LabFace face;
    float emission[3];
    float globalAmbient[3];
    LabLightTerms lights[labLightCount];
    float sum[3];  // before GL clamps it
    int rgb[3];    // the colour shown, 0 to 255: the sum clamped, or per vertex the blend

    // The factors the terms are products of, from the state
    // (explainFactors): the material the equation used at the point (a
    // marker's is black but for its emission) and the light model's
    // ambient. A marker's light, or -1 if its colour does not say which.
    LabMaterial material;
    float lightModelAmbient[3];
    int markerLight;

    // Per-vertex shading: the equation was worked out at the vertices, and
    // the pixel is blended from their colours, those of its triangle's
    // three corners (in the order the triangle lists them, the last its
    // provoking vertex) or of its edge's two ends. The terms above are then
    // what per-pixel lighting would show at the point. With flat shading a
    // triangle takes its last corner's colour alone; an edge is lit at its
    // polygon's provoking vertex at both ends.
    bool perVertex;
    bool flatShading;
    int vertexCount;  // 3, or 2 for an edge (wireframe, the light markers)
    float vertexColors[3][4];

    // The renderer could not draw into a float target (WebGL 2 without
    // EXT_color_buffer_float): nothing else is filled.
    bool noFloatTarget;
};

// The factors of the explanation's terms, from the state the frame was
// drawn with: each light as set, the hit object's material, the light
// model's ambient. The terms (the emission among them, for a marker) must
// be read first.
void explainFactors(PixelExplanation& explanation, const LabState& state);

// A channel as one of the 256 levels a pixel shows: clamped to 0 to 1 as
// GL clamps it, an infinite channel to 0 or 255. A channel that is not a
// number (0 times infinity) GL's clamp leaves undefined; it is given 0.
int levelOf(float channel);

// The explanation in words, as the page lays it out: a one-line summary
// (the object, per vertex or per pixel, the colour, and what adds most to
// it), lines about the point, a table of the terms (each light's factor
// times the material's, times N.L or the highlight, and what it adds to
// the sum after the light's attenuation and spot), and notes on numbers
// beyond a float or too small to show. Made from the explanation alone, so
// that any renderer's explanation can be put into words.
struct ExplanationCell {
    std::string text;
    int span;  // how many of the table's columns it covers
};
struct ExplanationRow {
    int group;         // 0 the material's own, 1 + i light i's, the sum the last
    std::string term;  // its header cell
    std::vector<ExplanationCell> cells;
    std::string line;  // the row as a line of text
};
struct ExplanationWords {
    std::string summary;
    std::vector<std::string> before;   // lines about the point and its vertices
    std::string caption;               // empty with no table
    std::vector<std::string> columns;  // the header cells, the first over the terms
    std::vector<ExplanationRow> rows;  // the last one the sum, the table's foot
    std::vector<std::string> after;    // words for what the numbers cannot say
};
ExplanationWords explanationWords(const PixelExplanation& explanation);

// The whole explanation as text, a line each: the summary, the lines
// about the point, the caption and the rows, the notes.
std::string describeExplanation(const PixelExplanation& explanation);

// What the page shows of it, as JSON: {"object":"cap","rgb":"12,34,56",
// "summary":"...","before":[...],"caption":"...","columns":[...],
// "rows":[{"group":1,"term":"...","cells":[{"text":"...","span":1},...]}],
// "after":[...],"text":"..."}: the object as labHitName names it ("" for
// the background), the colour explained, 0 to 255, the words of
// explanationWords and the text of describeExplanation.
std::string explanationAsJson(const PixelExplanation& explanation);

// The GL calls that set the lab's state, as data: one list, which the code
// pane prints and the native proof runs on fixed-function GL, so that what
// the page shows is what GL was given. No GL here: GL's names are values
// of GlName, which the printer writes as text and the runner
// (support/lab_gl.h) turns into GL's numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lab/explain.h"
#include "lab/state.h"

enum class GlFunction : uint8_t {
    comment,  // a line of its own, naming what the calls after it set
    glEnable,
    glDisable,
    glCullFace,
    glPolygonMode,
    glShadeModel,
    glLightModelfv,
    glLightModeli,
    glLightfv,
    glLightf,
    glMaterialfv,
    glMaterialf,
    glClear,
    glMatrixMode,
    glLoadIdentity,
    glTranslatef,
    glRotatef,
    glPushMatrix,
    glPopMatrix,
    // The program's own shapes (render/render.h), drawn with the material
    // set before them.
    drawMarkerSphere,
    drawSpotLines,  // the cutoff, then the direction's x, y and z
    drawFloorQuad,
    drawUprightCone,
    drawMushroomCap,  // its resolution the one number
    drawEllipsoidFigure,
};

// GL's names, as the calls take them.
enum class GlName : uint8_t {
    none,
    depthTest,
    cullFace,
    back,
    frontAndBack,
    line,
    fill,
    smooth,
    flat,
    lighting,
    normalize,
    lightModelAmbient,
    lightModelLocalViewer,
    lightModelTwoSide,
    glFalse,
    glTrue,
    light0,
    light1,
    light2,
    ambient,
    diffuse,
    specular,
    emission,
    shininess,
    position,
    spotDirection,
    spotExponent,
    spotCutoff,
    constantAttenuation,
    linearAttenuation,
    quadraticAttenuation,
    colorAndDepthBufferBits,  // glClear's one argument
    modelview,
};

// "GL_LIGHT_MODEL_TWO_SIDE", "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT".
const char* glNameText(GlName name);

struct GlCall {
    GlFunction function;
    GlName names[3];  // the enum arguments in order, none after the last
    int count;        // how many numbers follow them
    float numbers[4];
    const char* comment;  // the comment's text
    bool changed;         // not among the start's calls of the same part
};

// The calls, in the order they are made: the set-up, made once and again
// whenever a setting changes, and every frame's.
struct GlCallList {
    std::vector<GlCall> setUp;
    std::vector<GlCall> frame;
};

// The calls that set `state`, each marked where it is not the start's.
GlCallList labCalls(const LabState& state);

// One call as C: "glLightfv(GL_LIGHT1, GL_DIFFUSE, (GLfloat[]){0.1, 0.2, 1, 1});".
std::string glCallText(const GlCall& call);

// The code pane: the set-up and the frame, one call a line, the changed
// ones marked "// changed".
std::string printGlCalls(const GlCallList& calls);

// The object a call draws: the one map from the program's shapes to the
// objects a pixel can show. The background for every call that draws none.
LabHit objectDrawnBy(GlFunction function);

// vantrel-core's shader programs: the one lighting equation of glsl/ in a
// vertex stage (per vertex) or a fragment stage (per pixel), after the
// platform's version line (#version 330 core, or 300 es in the web page),
// and the places of the uniforms the program sets from the lab's state.
#pragma once

#include <cstdint>

#include "glsl/shader_program.h"
#include "lab/state.h"
#include "platform/gl.h"
#include "scene/scene_state.h"

// The embedded equation and glsl/core_state.glsl, which declares the
// structs it reads as uniforms, in GLSL 3.30 core: per vertex in front of
// glsl/core.vert, per pixel in front of glsl/core_per_pixel.frag. Without a
// prelude: a program is made for a state (coreProgramPrelude).
LightingShaders coreShaders(bool perPixel = false);

// The switches a program is made for: every branch of the equation and the
// stages that a state decides once for a whole frame. A frame whose state
// has other switches draws with another program (core/programs.cpp).
struct CoreProgramKey {
    bool perPixel;
    bool lightOn[lightCount];
    bool positional[lightCount];  // w not 0
    bool spot[lightCount];        // a cutoff below 180
    bool localViewer, twoSide, normalize;
    bool flatShading;            // each primitive in its provoking vertex's colour
    bool litAtProvokingVertex;   // flat wireframe
    bool cullEdgesFacingAway;    // culled wireframe
    bool edgesFaceTheirPolygon;  // wireframe culled, flat or two-sided
    bool explaining;             // a term or the object instead of the colour
};

// The key of the lab's state; `provokingColorOnly` and `explaining` as the
// explaining draws ask (core/renderer.h).
CoreProgramKey coreProgramKeyOf(const LabState& lab, bool provokingColorOnly, bool explaining);
uint32_t packedKey(const CoreProgramKey& key);  // a number per key, for the cache
// The key's switches as GLSL constants, the lines after the version line,
// written into `prelude`; returns the length snprintf gives. An explaining
// program per pixel gives coreExplainedTargets terms at once, every other
// one term (explainedTargets).
int coreProgramPrelude(const CoreProgramKey& key, char* prelude, int size);
// The terms an explaining draw gives at once, one a float colour buffer: as
// many as the context draws into (GL_MAX_DRAW_BUFFERS, 4 at least in GL 3.3
// and WebGL 2), up to the outputs glsl/core_per_pixel.frag has, eight.
int coreExplainedTargets();

// Where each uniform lives in the linked program, named for what it holds.
struct LightUniforms {
    GLint position, ambient, diffuse, specular, on;
    GLint spotDirection, spotExponent, spotCutoff;
    GLint constantAttenuation, linearAttenuation, quadraticAttenuation;
};
struct MaterialUniforms {
    GLint emission, ambient, diffuse, specular, shininess;
};
struct CoreUniforms {
    LightUniforms lights[lightCount];
    MaterialUniforms material;
    GLint lightModelAmbient, localViewer, twoSide;
    GLint modelView, modelViewProjection, normalMatrix;
    // Explaining a pixel: the terms given instead of the colour, one a
    // target, the number of the object drawn.
    GLint explainedTerms, explainedTermCount, drawnObject;
};

// Compiles and links the program, and finds its uniforms. Returns it, or 0
// with what went wrong (the GL info log and the files' names) in
// `complaint`.
GLuint buildCoreProgram(const LightingShaders& shaders, CoreUniforms& uniforms, char* complaint,
                        int complaintSize);

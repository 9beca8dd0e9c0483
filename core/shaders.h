// vantrel-core's shader programs: the one lighting equation of glsl/ in a
// vertex stage (per vertex) or a fragment stage (per pixel), after the
// platform's version line (#version 330 core, or 300 es in the web page),
// and the places of the uniforms the program sets from the lab's state.
#pragma once

#include "glsl/shader_program.h"
#include "platform/gl.h"
#include "scene/scene_state.h"

// The embedded equation and glsl/core_state.glsl, which declares the
// structs it reads as uniforms, in GLSL 3.30 core: per vertex in front of
// glsl/core.vert, per pixel in front of glsl/core_per_pixel.frag.
LightingShaders coreShaders(bool perPixel = false);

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
    GLint normalizeNormals;
    GLint modelView, modelViewProjection, normalMatrix;
    GLint litAtProvokingVertex, cullEdgesFacingAway, flatShading;
    // Explaining a pixel: the term given instead of the colour (0 for the
    // colour itself), the number of the object drawn.
    GLint explainedTerm, drawnObject;
};

// Compiles and links the program, and finds its uniforms. Returns it, or 0
// with what went wrong (the GL info log and the files' names) in
// `complaint`.
GLuint buildCoreProgram(const LightingShaders& shaders, CoreUniforms& uniforms, char* complaint,
                        int complaintSize);

// vantrel-core's shader program: the one lighting equation of glsl/ between
// a vertex stage and its fragment stage, after the platform's version line
// (#version 330 core, or 300 es in the web page), and the places of the
// uniforms the program sets from the scene.
#pragma once

#include "glsl/shader_program.h"
#include "scene/gl_headers.h"
#include "scene/scene_state.h"

// The embedded equation between glsl/core.vert, which declares the
// structs it reads as uniforms, and glsl/core.frag, in GLSL 3.30 core.
LightingShaders coreShaders();

// Where each uniform lives in the linked program, named for what it holds.
struct LightUniforms {
    GLint position, ambient, diffuse, specular, on;
};
struct MaterialUniforms {
    GLint emission, ambient, diffuse, specular, shininess;
};
struct CoreUniforms {
    LightUniforms lights[lightCount];
    MaterialUniforms material;
    GLint lightModelAmbient;
    GLint modelView, modelViewProjection, normalMatrix;
    GLint litAtProvokingVertex, cullEdgesFacingAway, flatShading;
};

// Compiles and links the program, and finds its uniforms. Returns it, or 0
// with what went wrong (the GL info log and the files' names) in
// `complaint`.
GLuint buildCoreProgram(const LightingShaders& shaders, CoreUniforms& uniforms, char* complaint,
                        int complaintSize);

// The lighting program of any GLSL version: the one equation of
// glsl/lighting.glsl put into a vertex and a fragment stage, each with its
// version line, compiled and linked. The twin and vantrel-core build theirs
// through it.
#pragma once

#include "platform/gl.h"

// A shader's file, as embedded into the program when it is built.
struct ShaderFile {
    const char* name;  // for messages: "glsl/lighting.glsl"
    const char* text;
};

// The files of glsl/, embedded at build time. Every stage has the explained
// terms' numbers in front of it.
extern const ShaderFile explainedTerms;
extern const ShaderFile lightingEquation;
extern const ShaderFile fixedFunctionState;
extern const ShaderFile perVertexShader, perVertexColorShader;
extern const ShaderFile perPixelShader, perPixelColorShader;
extern const ShaderFile coreVertexShader, coreFragmentShader, coreStateShader, coreEdgesShader;
extern const ShaderFile corePerPixelVertexShader, corePerPixelFragmentShader;

// One way of lighting, in one GLSL version. Each stage is compiled from the
// version line, the explained terms and the stage's own file; the stage the
// equation runs in has the equation and the file that fills its structs in
// between.
struct LightingShaders {
    const char* version;  // the first line of every stage: "#version 120\n"
    ShaderFile equation;
    ShaderFile state;  // fills the equation's structs (empty text: the stage does)
    ShaderFile vertex, fragment;
    bool perPixel;  // the equation runs in the fragment stage
    // In front of the vertex stage's own file, after the rest: what the
    // vertex stages of one renderer share.
    ShaderFile vertexShared = {"", ""};
};

// Compiles and links the lighting program. Returns it, or 0 with what went
// wrong (the GL info log and the files' names) in `complaint`.
GLuint buildLightingProgram(const LightingShaders& shaders, char* complaint, int complaintSize);

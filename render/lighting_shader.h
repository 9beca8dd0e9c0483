// The GLSL twin's lighting: fixed-function GL's lighting equation written
// out as a shader program, fed by the same GL state.
#pragma once

#include "scene/gl_headers.h"

// A shader's file, as embedded into the program when it is built.
struct ShaderFile {
    const char* name;  // for messages: "glsl/lighting.glsl"
    const char* text;
};

// The files of glsl/, embedded at build time.
extern const ShaderFile lightingEquation;
extern const ShaderFile fixedFunctionState;
extern const ShaderFile perVertexShader, perVertexColorShader;
extern const ShaderFile perPixelShader, perPixelColorShader;

// One way of lighting, in one GLSL version. Each stage is compiled from the
// version line and the stage's own file; the stage the equation runs in has
// the equation and the file that fills its structs in between.
struct LightingShaders {
    const char* version;  // the first line of every stage: "#version 120\n"
    ShaderFile equation;
    ShaderFile state;  // fills the equation's structs (empty text: the stage does)
    ShaderFile vertex, fragment;
    bool perPixel;  // the equation runs in the fragment stage
};

// The twin's embedded shaders, GLSL 1.20 over fixed-function state: per
// vertex, like fixed-function GL, or per pixel.
LightingShaders lightingShaders(bool perPixel);

// Compiles and links the lighting program. Returns it, or 0 with what went
// wrong (the GL info log and the files' names) in `complaint`.
GLuint buildLightingProgram(const LightingShaders& shaders, char* complaint, int complaintSize);

// Whether a context whose GL_SHADING_LANGUAGE_VERSION reads so runs the
// twin's GLSL 1.20: a desktop version of 1.20 or later ("1.20",
// "4.60 NVIDIA"). ES ("OpenGL ES GLSL ES 3.00"), an unreadable string and
// none (nullptr) do not.
bool runsGlsl120(const char* shadingLanguageVersion);

// The same question of the current context.
bool hasGlsl120();

// Tells the bound lighting program which lights are on, from GL's own
// switches (the keys keep working through glEnable(GL_LIGHTi)), and the
// other switches its built-in uniforms do not carry: the local viewer,
// two-sided lighting and GL_NORMALIZE.
void tellShaderWhichLightsAreOn(GLuint program);

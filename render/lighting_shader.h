// The GLSL twin's lighting: fixed-function GL's lighting equation written
// out as a shader program, fed by the same GL state.
#pragma once

#include "glsl/shader_program.h"
#include "platform/gl.h"

// The twin's embedded shaders, GLSL 1.20 over fixed-function state: per
// vertex, like fixed-function GL, or per pixel.
LightingShaders lightingShaders(bool perPixel);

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

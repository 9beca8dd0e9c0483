#include "render/lighting_shader.h"

#include <cstdio>

#include "scene/scene_state.h"

// Every stage of the twin starts with the version that still reads
// fixed-function state: GLSL 1.20, of OpenGL 2.1.
LightingShaders lightingShaders(bool perPixel) {
    const char* const glsl120 = "#version 120\n";
    if (perPixel) {
        return {glsl120,        lightingEquation,    fixedFunctionState,
                perPixelShader, perPixelColorShader, true};
    }
    return {glsl120,         lightingEquation,     fixedFunctionState,
            perVertexShader, perVertexColorShader, false};
}

bool runsGlsl120(const char* shadingLanguageVersion) {
    // A desktop GL's version starts with its number, and a vendor's words
    // may follow; ES's starts with "OpenGL ES GLSL ES", and has none of
    // the fixed-function state the twin reads.
    int major = 0;
    int minor = 0;
    if (shadingLanguageVersion == nullptr ||
        sscanf(shadingLanguageVersion, "%d.%d", &major, &minor) != 2) {
        return false;
    }
    return major > 1 || (major == 1 && minor >= 20);
}

bool hasGlsl120() {
    return runsGlsl120(reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION)));
}

static GLint lightModelSwitch(GLenum name) {
    GLint value = GL_FALSE;
    glGetIntegerv(name, &value);
    return value != GL_FALSE ? 1 : 0;
}

void tellShaderWhichLightsAreOn(GLuint program) {
    GLint on[lightCount];
    for (int i = 0; i < lightCount; ++i) {
        on[i] = glIsEnabled(lightName[i]) == GL_TRUE ? 1 : 0;
    }
    glUniform1iv(glGetUniformLocation(program, "lightOn"), lightCount, on);
    glUniform1i(glGetUniformLocation(program, "localViewer"),
                lightModelSwitch(GL_LIGHT_MODEL_LOCAL_VIEWER));
    glUniform1i(glGetUniformLocation(program, "twoSide"),
                lightModelSwitch(GL_LIGHT_MODEL_TWO_SIDE));
    glUniform1i(glGetUniformLocation(program, "normalizeNormals"),
                glIsEnabled(GL_NORMALIZE) == GL_TRUE ? 1 : 0);
    // A polygon seen from behind takes the back colour the vertex shader
    // gives it, as with fixed function's two-sided lighting.
    glEnable(GL_VERTEX_PROGRAM_TWO_SIDE);
}

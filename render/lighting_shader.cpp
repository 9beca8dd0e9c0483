#include "render/lighting_shader.h"

#include <cstdio>

#include "scene/scene_state.h"

// Compiles one stage from the version line, the equation and the file that
// fills its structs if the stage lights, and the stage's own file. 0 on
// failure, with the log.
static GLuint compileStage(GLenum stage, const LightingShaders& shaders, bool lights,
                           const ShaderFile& file, char* complaint, int complaintSize) {
    const GLuint shader = glCreateShader(stage);
    const char* texts[4] = {shaders.version, lights ? shaders.equation.text : "",
                            lights ? shaders.state.text : "", file.text};
    glShaderSource(shader, 4, texts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    char log[2048] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (lights) {
        snprintf(complaint, complaintSize, "%s, with %s and %s in front, does not compile:\n%s",
                 file.name, shaders.equation.name, shaders.state.name, log);
    } else {
        snprintf(complaint, complaintSize, "%s does not compile:\n%s", file.name, log);
    }
    glDeleteShader(shader);
    return 0;
}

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

GLuint buildLightingProgram(const LightingShaders& shaders, char* complaint, int complaintSize) {
    // Per vertex the equation runs in the vertex shader, per pixel in the
    // fragment shader.
    const GLuint vertex = compileStage(GL_VERTEX_SHADER, shaders, !shaders.perPixel, shaders.vertex,
                                       complaint, complaintSize);
    const GLuint fragment = vertex == 0
                                ? 0
                                : compileStage(GL_FRAGMENT_SHADER, shaders, shaders.perPixel,
                                               shaders.fragment, complaint, complaintSize);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps what it needs; the shaders go once it is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[2048] = "";
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        snprintf(complaint, complaintSize, "%s and %s do not link:\n%s", shaders.vertex.name,
                 shaders.fragment.name, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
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

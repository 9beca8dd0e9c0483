// Building a lighting program: the same steps for every GLSL version, each
// of which can fail with GL's own log.
#include "glsl/shader_program.h"

#include <cstdio>

// Compiles one stage from the version line, the explained terms' numbers,
// the equation and the file that fills its structs if the stage lights,
// what the vertex stages share if it is one, and the stage's own file. 0 on
// failure, with the log.
static GLuint compileStage(GLenum stage, const LightingShaders& shaders, bool lights,
                           const ShaderFile& file, char* complaint, int complaintSize) {
    const GLuint shader = glCreateShader(stage);
    const char* texts[6] = {shaders.version,
                            explainedTerms.text,
                            lights ? shaders.equation.text : "",
                            lights ? shaders.state.text : "",
                            stage == GL_VERTEX_SHADER ? shaders.vertexShared.text : "",
                            file.text};
    glShaderSource(shader, 6, texts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    char log[2048] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (lights && shaders.state.text[0] != '\0') {
        snprintf(complaint, complaintSize, "%s, with %s and %s in front, does not compile:\n%s",
                 file.name, shaders.equation.name, shaders.state.name, log);
    } else if (lights) {
        snprintf(complaint, complaintSize, "%s, with %s in front, does not compile:\n%s", file.name,
                 shaders.equation.name, log);
    } else {
        snprintf(complaint, complaintSize, "%s does not compile:\n%s", file.name, log);
    }
    glDeleteShader(shader);
    return 0;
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

#include "core/shaders.h"

#include <cstdio>

// The lowest GLSL of an OpenGL 3.3 core context.
static const char* const glslVersion = "#version 330 core\n";

// Compiles one stage from the version line, the equation if the stage uses
// it, and the stage's own file. 0 on failure, with the log.
static GLuint compileStage(GLenum stage, const CoreShaderFile* equation, const CoreShaderFile& file,
                           char* complaint, int complaintSize) {
    const GLuint shader = glCreateShader(stage);
    const char* texts[3] = {glslVersion, equation != nullptr ? equation->text : "", file.text};
    glShaderSource(shader, 3, texts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    char log[2048] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    snprintf(complaint, complaintSize, "%s%s%s does not compile:\n%s",
             equation != nullptr ? equation->name : "", equation != nullptr ? " with " : "",
             file.name, log);
    glDeleteShader(shader);
    return 0;
}

static GLint uniformOf(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

// lights[i].field: the structs' members are uniforms of their own.
static GLint lightUniform(GLuint program, int i, const char* field) {
    char name[64];
    snprintf(name, sizeof name, "lights[%d].%s", i, field);
    return uniformOf(program, name);
}

static void findUniforms(GLuint program, CoreUniforms& u) {
    for (int i = 0; i < lightCount; ++i) {
        u.lights[i] = {lightUniform(program, i, "position"), lightUniform(program, i, "ambient"),
                       lightUniform(program, i, "diffuse"), lightUniform(program, i, "specular"),
                       lightUniform(program, i, "on")};
    }
    u.material = {uniformOf(program, "material.emission"), uniformOf(program, "material.ambient"),
                  uniformOf(program, "material.diffuse"), uniformOf(program, "material.specular"),
                  uniformOf(program, "material.shininess")};
    u.lightModelAmbient = uniformOf(program, "lightModel.ambient");
    u.modelView = uniformOf(program, "modelView");
    u.modelViewProjection = uniformOf(program, "modelViewProjection");
    u.normalMatrix = uniformOf(program, "normalMatrix");
    u.litAtProvokingVertex = uniformOf(program, "litAtProvokingVertex");
    u.cullEdgesFacingAway = uniformOf(program, "cullEdgesFacingAway");
    u.flatShading = uniformOf(program, "flatShading");
}

GLuint buildCoreProgram(const CoreShaders& shaders, CoreUniforms& uniforms, char* complaint,
                        int complaintSize) {
    // Per vertex, like fixed-function GL: the equation runs in the vertex
    // stage.
    const GLuint vertex =
        compileStage(GL_VERTEX_SHADER, &shaders.equation, shaders.vertex, complaint, complaintSize);
    const GLuint fragment = vertex == 0 ? 0
                                        : compileStage(GL_FRAGMENT_SHADER, nullptr,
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
    findUniforms(program, uniforms);
    return program;
}

#include "core/shaders.h"

#include <cstdio>

// The platform's GLSL for vantrel-core (platform/gl.h): 3.30 core on
// the desktop, ES 3.00 in the web page. Lighting runs per vertex, as in
// fixed-function GL, or per pixel.
LightingShaders coreShaders(bool perPixel) {
    if (perPixel) {
        return {coreGlslVersion,          lightingEquation,           coreStateShader,
                corePerPixelVertexShader, corePerPixelFragmentShader, true,
                coreEdgesShader};
    }
    return {coreGlslVersion,  lightingEquation,   coreStateShader,
            coreVertexShader, coreFragmentShader, false,
            coreEdgesShader};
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
        u.lights[i] = {lightUniform(program, i, "position"),
                       lightUniform(program, i, "ambient"),
                       lightUniform(program, i, "diffuse"),
                       lightUniform(program, i, "specular"),
                       lightUniform(program, i, "on"),
                       lightUniform(program, i, "spotDirection"),
                       lightUniform(program, i, "spotExponent"),
                       lightUniform(program, i, "spotCutoff"),
                       lightUniform(program, i, "constantAttenuation"),
                       lightUniform(program, i, "linearAttenuation"),
                       lightUniform(program, i, "quadraticAttenuation")};
    }
    u.material = {uniformOf(program, "material.emission"), uniformOf(program, "material.ambient"),
                  uniformOf(program, "material.diffuse"), uniformOf(program, "material.specular"),
                  uniformOf(program, "material.shininess")};
    u.lightModelAmbient = uniformOf(program, "lightModel.ambient");
    u.localViewer = uniformOf(program, "lightModel.localViewer");
    u.twoSide = uniformOf(program, "lightModel.twoSide");
    u.normalizeNormals = uniformOf(program, "normalizeNormals");
    u.modelView = uniformOf(program, "modelView");
    u.modelViewProjection = uniformOf(program, "modelViewProjection");
    u.normalMatrix = uniformOf(program, "normalMatrix");
    u.litAtProvokingVertex = uniformOf(program, "litAtProvokingVertex");
    u.cullEdgesFacingAway = uniformOf(program, "cullEdgesFacingAway");
    u.flatShading = uniformOf(program, "flatShading");
    u.explainedTerm = uniformOf(program, "explainedTerm");
    u.drawnObject = uniformOf(program, "drawnObject");
}

GLuint buildCoreProgram(const LightingShaders& shaders, CoreUniforms& uniforms, char* complaint,
                        int complaintSize) {
    const GLuint program = buildLightingProgram(shaders, complaint, complaintSize);
    if (program == 0) {
        return 0;
    }
    findUniforms(program, uniforms);
    return program;
}

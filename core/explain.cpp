#include "core/explain.h"

#include "platform/gl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "core/renderer.h"
#include "glsl/float_target.h"
#include "lab/explained_terms.h"

// A float target is colour-renderable in every desktop context from 3.0
// on; in OpenGL ES 3.0, WebGL 2's, only with EXT_color_buffer_float, which
// emscripten turns on wherever the browser has it. Asked before, so that an
// unsupported format leaves no GL error behind.
static bool floatTargetsRenderable() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr || strncmp(version, "OpenGL ES", 9) != 0) {
        return true;
    }
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* name =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name != nullptr && (strcmp(name, "GL_EXT_color_buffer_float") == 0 ||
                                strcmp(name, "EXT_color_buffer_float") == 0)) {
            return true;
        }
    }
    return false;
}

// What the explaining draws change, to be put back.
struct SavedState {
    GLint drawFramebuffer, readFramebuffer, program, vertexArray;
    GLint scissorBox[4];
    GLboolean scissorOn;
};

static SavedState saveState() {
    SavedState saved{};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &saved.drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &saved.readFramebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &saved.program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &saved.vertexArray);
    glGetIntegerv(GL_SCISSOR_BOX, saved.scissorBox);
    saved.scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    return saved;
}

static void restoreState(const SavedState& saved) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(saved.drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(saved.readFramebuffer));
    glUseProgram(static_cast<GLuint>(saved.program));
    glBindVertexArray(static_cast<GLuint>(saved.vertexArray));
    glScissor(saved.scissorBox[0], saved.scissorBox[1], saved.scissorBox[2], saved.scissorBox[3]);
    if (saved.scissorOn == GL_TRUE) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// The program the lab draws with, and its uniforms.
static GLuint labProgram() {
    return coreRenderer.lab.perPixel ? coreRenderer.perPixelProgram : coreRenderer.program;
}
static const CoreUniforms& labUniforms() {
    return coreRenderer.lab.perPixel ? coreRenderer.perPixelUniforms : coreRenderer.uniforms;
}

static void numberObject(LabHit object, void* /*context*/) {
    glUniform1f(labUniforms().drawnObject, static_cast<float>(object));
}

// The frame drawn giving `term` (0: the colour), with the objects numbered
// for the object term, and the pixel read back.
static void drawTerm(int term, const CoreFrameDraw& draw, int x, int y, float value[4]) {
    glUseProgram(labProgram());
    glUniform1i(labUniforms().explainedTerm, term);
    drawCoreScene(draw);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, value);
}

static CoreObject meshOfHit(LabHit hit) {
    switch (hit) {
        case LabHit::marker: return CoreObject::marker;
        case LabHit::cone: return CoreObject::cone;
        case LabHit::cap: return CoreObject::cap;
        case LabHit::figure: return CoreObject::figurePart;
        default: return CoreObject::floor;
    }
}

// The next corner of every triangle made its provoking vertex, (a, b, c)
// becoming (b, c, a): the same triangle, wound the same way, covering the
// same pixels, its colour under flat shading now the next corner's. An
// edge has two ends to swap.
static void turnCorners(Mesh& mesh, bool edges) {
    if (edges) {
        for (size_t i = 0; i + 1 < mesh.edges.size(); i += 2) {
            std::swap(mesh.edges[i], mesh.edges[i + 1]);
        }
        return;
    }
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        std::rotate(mesh.triangles.begin() + static_cast<std::ptrdiff_t>(i),
                    mesh.triangles.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    mesh.triangles.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
}

// Per vertex the pixel is a blend of colours the vertex stage worked out.
// Each is read back as flat shading shows it: the frame drawn with every
// primitive in its provoking vertex's colour, once with each corner of the
// object's triangles (or each end of its edges) provoking in turn.
static void explainVertices(PixelExplanation& e, int x, int y) {
    const LabSwitches& s = coreRenderer.lab.switches;
    const bool edges = e.hit == LabHit::marker || s.wireframeMode == 1;
    e.vertexCount = edges ? 2 : 3;
    const int object = static_cast<int>(meshOfHit(e.hit));
    MeshBuffers meshes[coreObjectCount];
    std::copy(coreRenderer.meshes, coreRenderer.meshes + coreObjectCount, meshes);
    Mesh mesh = meshOf(meshOfHit(e.hit), coreRenderer.capResolution);
    MeshBuffers turned{};
    for (int turn = 0; turn < e.vertexCount; ++turn) {
        if (turn > 0) {
            turnCorners(mesh, edges);
            fillMeshBuffers(turned, mesh);
            meshes[object] = turned;
        }
        // GL's provoking vertex is the last: the original order gives the
        // last corner's colour, each turn the one after.
        const int corner = (turn + e.vertexCount - 1) % e.vertexCount;
        drawTerm(0, {meshes, true, nullptr, nullptr}, x, y, e.vertexColors[corner]);
    }
    deleteMeshBuffers(turned);

    float shown[4];
    drawTerm(0, {coreRenderer.meshes, false, nullptr, nullptr}, x, y, shown);
    for (int c = 0; c < 3; ++c) {
        e.rgb[c] = levelOf(shown[c]);
    }
}

PixelExplanation explainCorePixel(int x, int y) {
    PixelExplanation e{};
    const LabState& lab = coreRenderer.lab;
    e.perVertex = !lab.perPixel;
    e.flatShading = !lab.switches.smoothShading;
    for (int i = 0; i < labLightCount; ++i) {
        e.lights[i].on = lab.switches.lightOn[i];
    }
    if (!floatTargetsRenderable()) {
        e.noFloatTarget = true;
        return e;
    }
    const SavedState saved = saveState();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    FloatTarget target{};
    if (!makeFloatTarget(target, viewport[0] + viewport[2], viewport[1] + viewport[3])) {
        e.noFloatTarget = true;
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, 1, 1);
        float v[4];
        const CoreFrameDraw numbered = {coreRenderer.meshes, false, numberObject, nullptr};
        drawTerm(explained::objectTerm, numbered, x, y, v);
        e.hit = static_cast<LabHit>(static_cast<int>(std::lround(v[0])));
        if (e.hit != LabHit::background) {
            // The equation at the point, from the per-pixel program. Lit
            // per vertex the pixel shows a blend of the vertices' colours
            // instead, read after it; the terms are what per-pixel lighting
            // would show there.
            const bool perPixel = lab.perPixel;
            coreRenderer.lab.perPixel = true;
            readExplainedTerms(e, lab.switches.lightOn, [&](int term, float value[4]) {
                drawTerm(term, numbered, x, y, value);
            });
            coreRenderer.lab.perPixel = perPixel;
            if (!perPixel) {
                explainVertices(e, x, y);
            }
        }
        // The frames shown give the colour, shaded as the lab says.
        glUniform1i(labUniforms().explainedTerm, 0);
        glUniform1i(labUniforms().flatShading, lab.switches.smoothShading ? 0 : 1);
    }
    restoreState(saved);
    deleteFloatTarget(target);
    return e;
}

#include "core/explain.h"

#include "platform/gl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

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

// With the program of the draw under way in use.
static void numberObject(LabHit object, void* /*context*/) {
    glUniform1f(coreRenderer.current->uniforms.drawnObject, static_cast<float>(object));
}

// The frame drawn giving `term` (0: the colour), with the objects numbered
// for the object term, and the pixel read back.
static void drawTerm(int term, CoreFrameDraw draw, int x, int y, float value[4]) {
    draw.explainedTerm = term;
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

// A buffer's data read back whole: `count` items of T. The copy target
// takes a buffer of any kind, in WebGL 2 too.
template <typename T>
static std::vector<T> readBack(GLuint buffer, GLsizei count) {
    std::vector<T> data(static_cast<size_t>(count));
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(T)),
                       data.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return data;
}

template <typename T>
static void upload(GLenum target, GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 GL_STATIC_DRAW);
}

// The next corner of every triangle made its provoking vertex, (a, b, c)
// becoming (b, c, a): the same triangle, wound the same way, covering the
// same pixels, its colour under flat shading now the next corner's. A line
// has two ends to swap, by its indices or in the edge list.
static void turnCorners(std::vector<uint32_t>& triangles) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        std::rotate(triangles.begin() + static_cast<std::ptrdiff_t>(i),
                    triangles.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    triangles.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
}

template <typename T>
static void swapEnds(std::vector<T>& ends) {
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
        std::swap(ends[i], ends[i + 1]);
    }
}

// Per vertex the pixel is a blend of colours the vertex stage worked out.
// Each is read back as flat shading shows it: the hit object drawn with
// every primitive in its provoking vertex's colour, once with each corner
// of its triangles (or each end of its lines) provoking in turn. No mesh is
// built again: the object's own buffers are read back, the list the draw
// uses turned and uploaded beside a copy of its vertices made by GL.
static void explainVertices(PixelExplanation& e, int x, int y) {
    const LabState& lab = coreRenderer.lab;
    const bool edges = e.hit == LabHit::marker || lab.switches.wireframeMode == 1;
    const bool overSharedVertices = linesOverSharedVertices(coreProgramKeyOf(lab, true, false));
    e.vertexCount = edges ? 2 : 3;
    const int object = static_cast<int>(meshOfHit(e.hit));
    const MeshBuffers& own = coreRenderer.meshes[object];
    MeshBuffers meshes[coreObjectCount];
    std::copy(coreRenderer.meshes, coreRenderer.meshes + coreObjectCount, meshes);

    MeshBuffers turned{};
    if (e.vertexCount > 1) {
        fillMeshBuffers(turned, Mesh{});
        turned.vertexCount = own.vertexCount;
        turned.indexCount = own.indexCount;
        turned.lineIndexCount = own.lineIndexCount;
        turned.edgeVertexCount = own.edgeVertexCount;
        if (!edges || overSharedVertices) {
            // The vertices, copied by GL from the object's own buffer.
            const auto size = static_cast<GLsizeiptr>(own.vertexCount * sizeof(MeshVertex));
            glBindBuffer(GL_COPY_READ_BUFFER, own.vertexBuffer);
            glBindBuffer(GL_COPY_WRITE_BUFFER, turned.vertexBuffer);
            glBufferData(GL_COPY_WRITE_BUFFER, size, nullptr, GL_STATIC_DRAW);
            glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, size);
            glBindBuffer(GL_COPY_READ_BUFFER, 0);
            glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
        }
    }
    std::vector<uint32_t> indices;
    std::vector<EdgeVertex> edgeList;
    if (!edges) {
        indices = readBack<uint32_t>(own.indexBuffer, own.indexCount);
    } else if (overSharedVertices) {
        indices = readBack<uint32_t>(own.lineIndexBuffer, own.lineIndexCount);
    } else {
        edgeList = readBack<EdgeVertex>(own.edgeBuffer, own.edgeVertexCount);
    }

    for (int turn = 0; turn < e.vertexCount; ++turn) {
        if (turn > 0) {
            if (!edges) {
                turnCorners(indices);
                // The index buffer belongs to the array object: bind that first.
                glBindVertexArray(turned.triangleArray);
                upload(GL_ELEMENT_ARRAY_BUFFER, turned.indexBuffer, indices);
            } else if (overSharedVertices) {
                swapEnds(indices);
                glBindVertexArray(turned.lineArray);
                upload(GL_ELEMENT_ARRAY_BUFFER, turned.lineIndexBuffer, indices);
            } else {
                swapEnds(edgeList);
                upload(GL_ARRAY_BUFFER, turned.edgeBuffer, edgeList);
            }
            glBindVertexArray(0);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            meshes[object] = turned;
        }
        // GL's provoking vertex is the last: the original order gives the
        // last corner's colour, each turn the one after.
        const int corner = (turn + e.vertexCount - 1) % e.vertexCount;
        drawTerm(0, {meshes, true, nullptr, nullptr, 0, e.hit}, x, y, e.vertexColors[corner]);
    }
    deleteMeshBuffers(turned);

    float shown[4];
    drawTerm(0, {coreRenderer.meshes, false, nullptr, nullptr, 0, e.hit}, x, y, shown);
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
            CoreFrameDraw ofTheHit = numbered;
            ofTheHit.only = e.hit;
            readExplainedTerms(e, lab.switches.lightOn, [&](int term, float value[4]) {
                drawTerm(term, ofTheHit, x, y, value);
            });
            coreRenderer.lab.perPixel = perPixel;
            explainFactors(e, lab);
            if (!perPixel) {
                explainVertices(e, x, y);
            }
        }
    }
    restoreState(saved);
    deleteFloatTarget(target);
    return e;
}

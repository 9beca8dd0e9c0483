#include "core/explain.h"

#include "platform/gl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/matrices.h"
#include "core/renderer.h"
#include "core/shaders.h"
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
    saved.scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    // The box matters only to draws with the test on. Asking for it waits
    // for the browser's GPU process, a fifth of the page's frame at the
    // cap's start: with the test off it is left at the pixel explained, as
    // no draw of these programs enables the test without setting its box.
    if (saved.scissorOn == GL_TRUE) {
        glGetIntegerv(GL_SCISSOR_BOX, saved.scissorBox);
    }
    return saved;
}

static void restoreState(const SavedState& saved) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(saved.drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(saved.readFramebuffer));
    glUseProgram(static_cast<GLuint>(saved.program));
    glBindVertexArray(static_cast<GLuint>(saved.vertexArray));
    if (saved.scissorOn == GL_TRUE) {
        glScissor(saved.scissorBox[0], saved.scissorBox[1], saved.scissorBox[2],
                  saved.scissorBox[3]);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// With the program of the draw under way in use.
static void numberObject(LabHit object, void* /*context*/) {
    glUniform1f(coreRenderer.current->uniforms.drawnObject, static_cast<float>(object));
}

// The explaining draws' framebuffers: the float target they draw into, as
// large as the frame's, one colour buffer a term; and a row, a pixel a
// number read, into which GL copies the pixel of each draw as it comes, so
// that the explanation waits for GL once where every mesh is drawn whole,
// else twice (for the object hit, then for everything else), not once for
// each number it reads. Both are kept (CoreExplaining).
struct PixelReads {
    FloatTarget target;
    FloatTarget row;
    int x, y;
};

// Where in the row each number waits: the object, the terms, the colours
// drawn with the corners as they are and turned once and twice (three at
// most) and the colour shown.
constexpr int objectColumn = 0;
constexpr int termsColumn = 1;
constexpr int vertexColumn = termsColumn + explainedTermsRead;
constexpr int shownColumn = vertexColumn + 3;
constexpr int rowLength = shownColumn + 1;

// GL copies the pixel of the target's colour buffer `buffer` into the row
// at `column`. The scissor, which keeps the draws to the pixel, would
// keep the copy out of the row.
static void gather(const PixelReads& r, int buffer, int column) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.target.framebuffer);
    glReadBuffer(static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + buffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.row.framebuffer);
    glBlitFramebuffer(r.x, r.y, r.x + 1, r.y + 1, column, 0, column + 1, 1, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, r.target.framebuffer);
    glEnable(GL_SCISSOR_TEST);
}

// The row's first `count` numbers, once GL has drawn everything before.
static void readRow(const PixelReads& r, int count, float (*values)[4]) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.row.framebuffer);
    glReadPixels(0, 0, count, 1, GL_RGBA, GL_FLOAT, values);
    glBindFramebuffer(GL_FRAMEBUFFER, r.target.framebuffer);
}

// The frame drawn giving `count` terms at once, one a colour buffer of the
// target, each gathered into the row from `column` on.
static void drawTerms(const PixelReads& r, const int* terms, int count, CoreFrameDraw draw,
                      int column) {
    GLenum buffers[floatTargetColorsMost];
    for (int k = 0; k < count; ++k) {
        buffers[k] = static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + k);
    }
    glDrawBuffers(count, buffers);
    draw.explainedTerms = terms;
    draw.explainedTermCount = count;
    drawCoreScene(draw);
    for (int k = 0; k < count; ++k) {
        gather(r, k, column + k);
    }
}

// The frame drawn in colour, as `draw` shades it, gathered at `column`.
static void drawColor(const PixelReads& r, const CoreFrameDraw& draw, int column) {
    const GLenum first = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &first);
    drawCoreScene(draw);
    gather(r, 0, column);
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
// has two ends to swap, by its indices over the shared vertices or over the
// edge list's corners.
static void turnCorners(std::vector<uint32_t>& triangles) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        std::rotate(triangles.begin() + static_cast<std::ptrdiff_t>(i),
                    triangles.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    triangles.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
}

static void swapEnds(std::vector<uint32_t>& ends) {
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
        std::swap(ends[i], ends[i + 1]);
    }
}

// Where the lens puts a point drawn under `modelView`, in the window's
// pixels; false for a point on or behind the plane of the eye, which
// clipping decides.
static bool inWindow(const glm::mat4& modelViewProjection, const GLint viewport[4],
                     const float position[3], glm::vec2& at) {
    const glm::vec4 clip =
        modelViewProjection * glm::vec4(position[0], position[1], position[2], 1);
    if (!(clip.w > 0)) {
        return false;
    }
    at = {(clip.x / clip.w * 0.5F + 0.5F) * static_cast<float>(viewport[2]) +
              static_cast<float>(viewport[0]),
          (clip.y / clip.w * 0.5F + 0.5F) * static_cast<float>(viewport[3]) +
              static_cast<float>(viewport[1])};
    return true;
}

// How far outside a primitive's corners the pixel's centre may be, in
// pixels, for the primitive to be kept: more than the rounding between
// these floats and the vertex stage's, and than half a line's width.
constexpr float reachMargin = 2;

// Below this many primitives the explaining draws take the whole mesh: its
// buffers read back, each a wait for GL (in the page, for the browser's GPU
// process), cost more than a few draws of a small mesh. The cap has more
// from a resolution of 64 on; the floor, the cone and the figure's spheres
// have far fewer.
constexpr int primitivesWorthSorting = 8192;

// The triangles, or in wireframe the lines, a mesh draws.
static int primitivesOf(const MeshBuffers& b, bool wireframe) {
    return wireframe ? b.lineIndexCount / 2 : b.indexCount / 3;
}

// The hit object's triangles and lines that can reach the pixel (x, y),
// in their own order, over copies of their vertices: a primitive that
// covers nothing of the pixel changes nothing there, whatever it hides or
// would hide, so that the explaining draws give the pixel what the whole
// mesh gives it, for a few primitives' work. Kept is every primitive with a
// corner behind the eye, and every other whose corners' box, in the
// window, comes within reachMargin of the pixel's centre, at any place the
// object is drawn (the figure's parts). False for the markers, small and
// drawn with the spotlights' lines: their own meshes are drawn. False too
// for a mesh of fewer than primitivesWorthSorting primitives, drawn whole.
// Of `wireframe`, the lines over the shared vertices, else the triangles.
static bool primitivesNear(LabHit hit, int x, int y, bool wireframe, Mesh& nearby) {
    glm::mat4 places[figurePartCount];
    const int placeCount = corePlacesOf(hit, places);
    const MeshBuffers& own = coreRenderer.meshes[static_cast<int>(meshOfHit(hit))];
    if (placeCount == 0 || primitivesOf(own, wireframe) < primitivesWorthSorting) {
        return false;
    }
    const std::vector<MeshVertex> vertices =
        readBack<MeshVertex>(own.vertexBuffer, own.vertexCount);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const glm::mat4 projection = projectionMatrix(coreRenderer.width, coreRenderer.height);
    const glm::vec2 centre(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F);
    // Whether each vertex is in front of the eye, and where, at each place.
    std::vector<glm::vec2> at(vertices.size() * static_cast<size_t>(placeCount));
    std::vector<char> inFront(at.size());
    for (int p = 0; p < placeCount; ++p) {
        const glm::mat4 modelViewProjection = projection * places[p];
        for (size_t v = 0; v < vertices.size(); ++v) {
            const size_t k = static_cast<size_t>(p) * vertices.size() + v;
            inFront[k] =
                inWindow(modelViewProjection, viewport, vertices[v].position, at[k]) ? 1 : 0;
        }
    }
    auto reaches = [&](const uint32_t* corners, int count) {
        for (int p = 0; p < placeCount; ++p) {
            const size_t first = static_cast<size_t>(p) * vertices.size();
            glm::vec2 low(INFINITY);
            glm::vec2 high(-INFINITY);
            for (int c = 0; c < count; ++c) {
                const size_t k = first + corners[c];
                if (inFront[k] == 0) {
                    return true;
                }
                low = glm::min(low, at[k]);
                high = glm::max(high, at[k]);
            }
            if (centre.x >= low.x - reachMargin && centre.x <= high.x + reachMargin &&
                centre.y >= low.y - reachMargin && centre.y <= high.y + reachMargin) {
                return true;
            }
        }
        return false;
    };
    // Each vertex kept once, numbered in the order first met.
    std::vector<uint32_t> renumbered(vertices.size(), UINT32_MAX);
    auto keep = [&](const uint32_t* corners, int count, std::vector<uint32_t>& into) {
        for (int c = 0; c < count; ++c) {
            uint32_t& number = renumbered[corners[c]];
            if (number == UINT32_MAX) {
                number = static_cast<uint32_t>(nearby.vertices.size());
                nearby.vertices.push_back(vertices[corners[c]]);
            }
            into.push_back(number);
        }
    };
    const int corners = wireframe ? 2 : 3;
    std::vector<uint32_t>& kept = wireframe ? nearby.lines : nearby.triangles;
    const std::vector<uint32_t> primitives =
        wireframe ? readBack<uint32_t>(own.lineIndexBuffer, own.lineIndexCount)
                  : readBack<uint32_t>(own.indexBuffer, own.indexCount);
    for (size_t i = 0; i + corners - 1 < primitives.size(); i += corners) {
        if (reaches(&primitives[i], corners)) {
            keep(&primitives[i], corners, kept);
        }
    }
    return true;
}

// Per vertex the pixel is a blend of colours the vertex stage worked out.
// Each is read back as flat shading shows it: the hit object drawn with
// every primitive in its provoking vertex's colour, once with each corner
// of its triangles (or each end of its lines) provoking in turn. No mesh is
// built again: the object's own buffers are read back, the list the draw
// uses turned and uploaded beside a copy of its vertices made by GL. The
// object's primitives near the pixel (`nearby`, if there are any) stand for
// the whole mesh where the draws use the triangles or the lines over the
// shared vertices.
static void explainVertices(PixelExplanation& e, const PixelReads& r, const Mesh* nearMesh,
                            const MeshBuffers* nearby) {
    const LabState& lab = coreRenderer.lab;
    const bool edges = e.hit == LabHit::marker || lab.switches.wireframeMode == 1;
    // A marker's lines have no polygon: they are always over its vertices.
    const bool overSharedVertices =
        e.hit == LabHit::marker || linesOverSharedVertices(coreProgramKeyOf(lab, true, false));
    const int object = static_cast<int>(meshOfHit(e.hit));
    MeshBuffers meshes[coreObjectCount];
    std::copy(coreRenderer.meshes, coreRenderer.meshes + coreObjectCount, meshes);
    const bool fromNear = nearby != nullptr && (!edges || overSharedVertices);
    if (fromNear) {
        meshes[object] = *nearby;
    }
    const MeshBuffers own = meshes[object];

    MeshBuffers turned{};
    if (e.vertexCount > 1) {
        fillMeshBuffers(turned, Mesh{});
        turned.vertexCount = own.vertexCount;
        turned.indexCount = own.indexCount;
        turned.lineIndexCount = own.lineIndexCount;
        turned.edgeVertexCount = own.edgeVertexCount;
        turned.edgeIndexCount = own.edgeIndexCount;
        turned.hasEdgeList = own.hasEdgeList;
        // The vertices, or the edge list's corners, copied by GL from the
        // object's own buffer.
        const bool ofCorners = edges && !overSharedVertices;
        const auto size = static_cast<GLsizeiptr>(
            ofCorners ? own.edgeVertexCount * sizeof(EdgeVertex)
                      : own.vertexCount * sizeof(MeshVertex));
        glBindBuffer(GL_COPY_READ_BUFFER, ofCorners ? own.edgeBuffer : own.vertexBuffer);
        glBindBuffer(GL_COPY_WRITE_BUFFER, ofCorners ? turned.edgeBuffer : turned.vertexBuffer);
        glBufferData(GL_COPY_WRITE_BUFFER, size, nullptr, GL_STATIC_DRAW);
        glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, size);
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    }
    std::vector<uint32_t> indices;
    if (fromNear) {
        indices = edges ? nearMesh->lines : nearMesh->triangles;
    } else if (!edges) {
        indices = readBack<uint32_t>(own.indexBuffer, own.indexCount);
    } else if (overSharedVertices) {
        indices = readBack<uint32_t>(own.lineIndexBuffer, own.lineIndexCount);
    } else {
        indices = readBack<uint32_t>(own.edgeIndexBuffer, own.edgeIndexCount);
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
                swapEnds(indices);
                glBindVertexArray(turned.edgeArray);
                upload(GL_ELEMENT_ARRAY_BUFFER, turned.edgeIndexBuffer, indices);
            }
            glBindVertexArray(0);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            meshes[object] = turned;
        }
        CoreFrameDraw flat{meshes, true, nullptr, nullptr};
        flat.only = e.hit;
        drawColor(r, flat, vertexColumn + turn);
    }
    deleteMeshBuffers(turned);

    meshes[object] = own;
    CoreFrameDraw asShown{meshes, false, nullptr, nullptr};
    asShown.only = e.hit;
    drawColor(r, asShown, shownColumn);
}

// The hit object's draws, gathered into the row: the equation at the
// point, from the per-pixel program, as many terms a draw as there are
// colour buffers. Lit per vertex the pixel shows a blend of the vertices'
// colours instead, drawn after it; the terms are what per-pixel lighting
// would show there. Each draw is of the hit object alone, and of its
// primitives near the pixel wherever the draw uses its triangles or its
// lines over the shared vertices.
static void explainHit(PixelExplanation& e, const PixelReads& r, const ExplainedTermList& list) {
    const LabState& lab = coreRenderer.lab;
    const bool wireframe = lab.switches.wireframeMode == 1;
    Mesh nearMesh;
    MeshBuffers nearby{};
    const bool nearMade = primitivesNear(e.hit, r.x, r.y, wireframe, nearMesh);
    if (nearMade) {
        fillMeshBuffers(nearby, nearMesh);
    }
    const int object = static_cast<int>(meshOfHit(e.hit));
    MeshBuffers meshes[coreObjectCount];
    std::copy(coreRenderer.meshes, coreRenderer.meshes + coreObjectCount, meshes);
    const bool perPixel = lab.perPixel;
    coreRenderer.lab.perPixel = true;
    if (nearMade && (!wireframe || linesOverSharedVertices(coreProgramKeyOf(lab, false, true)))) {
        meshes[object] = nearby;
    }
    CoreFrameDraw ofTheHit = {meshes, false, numberObject, nullptr};
    ofTheHit.only = e.hit;
    const int targets = r.target.colorCount;
    for (int first = 0; first < list.count; first += targets) {
        drawTerms(r, list.terms + first, std::min(targets, list.count - first), ofTheHit,
                  termsColumn + first);
    }
    coreRenderer.lab.perPixel = perPixel;
    if (!perPixel) {
        explainVertices(e, r, &nearMesh, nearMade ? &nearby : nullptr);
    }
    if (nearMade) {
        deleteMeshBuffers(nearby);
    }
}

// The corners a pixel of `hit` is blended from: a triangle's three, or a
// line's two ends (wireframe, the light markers).
static int cornersOf(LabHit hit) {
    return hit == LabHit::marker || coreRenderer.lab.switches.wireframeMode == 1 ? 2 : 3;
}

// Whether no object has primitives worth sorting: every explaining draw
// would then take every mesh whole, whatever the object hit.
static bool everyMeshDrawnWhole(bool wireframe) {
    for (const MeshBuffers& b : coreRenderer.meshes) {
        if (primitivesOf(b, wireframe) >= primitivesWorthSorting) {
            return false;
        }
    }
    return true;
}

static bool sameBuffers(const MeshBuffers& a, const MeshBuffers& b) {
    return a.triangleArray == b.triangleArray && a.vertexBuffer == b.vertexBuffer &&
           a.indexBuffer == b.indexBuffer && a.vertexCount == b.vertexCount &&
           a.indexCount == b.indexCount && a.lineArray == b.lineArray &&
           a.lineIndexBuffer == b.lineIndexBuffer && a.lineIndexCount == b.lineIndexCount &&
           a.edgeArray == b.edgeArray && a.edgeBuffer == b.edgeBuffer &&
           a.edgeIndexBuffer == b.edgeIndexBuffer && a.edgeVertexCount == b.edgeVertexCount &&
           a.edgeIndexCount == b.edgeIndexCount && a.hasEdgeList == b.hasEdgeList;
}

// A small mesh's two turned copies (CoreExplaining), made again only
// after its buffers were: from the buffers read back, not from the mesh
// built again.
static void keepTurnedCopies(int object) {
    CoreExplaining& kept = coreRenderer.explaining;
    const MeshBuffers& own = coreRenderer.meshes[object];
    if (kept.turnedAt[object] == coreRenderer.uploads[object] &&
        sameBuffers(kept.turnedFrom[object], own)) {
        return;
    }
    Mesh turned;
    turned.vertices = readBack<MeshVertex>(own.vertexBuffer, own.vertexCount);
    turned.triangles = readBack<uint32_t>(own.indexBuffer, own.indexCount);
    turned.lines = readBack<uint32_t>(own.lineIndexBuffer, own.lineIndexCount);
    turned.withEdgeList = own.hasEdgeList;
    turned.edgeVertices = readBack<EdgeVertex>(own.edgeBuffer, own.edgeVertexCount);
    turned.edges = readBack<uint32_t>(own.edgeIndexBuffer, own.edgeIndexCount);
    for (MeshBuffers(&copies)[coreObjectCount] : kept.turned) {
        turnCorners(turned.triangles);
        swapEnds(turned.lines);
        swapEnds(turned.edges);
        fillMeshBuffers(copies[object], turned);
    }
    float(&box)[2][3] = kept.boxes[object];
    std::fill(box[0], box[0] + 3, INFINITY);
    std::fill(box[1], box[1] + 3, -INFINITY);
    for (const MeshVertex& v : turned.vertices) {
        for (int k = 0; k < 3; ++k) {
            box[0][k] = std::min(box[0][k], v.position[k]);
            box[1][k] = std::max(box[1][k], v.position[k]);
        }
    }
    kept.turnedFrom[object] = own;
    kept.turnedAt[object] = coreRenderer.uploads[object];
}

// Whether the object can cover the pixel (x, y): whether the window's box
// of its mesh's box, at any place it is drawn, comes within reachMargin of
// the pixel's centre, or a corner of it lies behind the eye. The box holds
// the mesh, and what the lens makes of it the corners' hull.
static bool mayCover(LabHit hit, int x, int y) {
    glm::mat4 places[figurePartCount];
    const int placeCount = corePlacesOf(hit, places);
    const float(&box)[2][3] = coreRenderer.explaining.boxes[static_cast<int>(meshOfHit(hit))];
    GLint viewport[4] = {0, 0, coreRenderer.width, coreRenderer.height};
    const glm::mat4 projection = projectionMatrix(coreRenderer.width, coreRenderer.height);
    const glm::vec2 centre(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F);
    for (int p = 0; p < placeCount; ++p) {
        const glm::mat4 modelViewProjection = projection * places[p];
        glm::vec2 low(INFINITY);
        glm::vec2 high(-INFINITY);
        for (int corner = 0; corner < 8; ++corner) {
            const float position[3] = {box[corner & 1][0], box[(corner >> 1) & 1][1],
                                       box[(corner >> 2) & 1][2]};
            glm::vec2 at;
            if (!inWindow(modelViewProjection, viewport, position, at)) {
                return true;
            }
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        if (centre.x >= low.x - reachMargin && centre.x <= high.x + reachMargin &&
            centre.y >= low.y - reachMargin && centre.y <= high.y + reachMargin) {
            return true;
        }
    }
    return placeCount == 0;  // the markers: always drawn
}

// Every mesh small: each explaining draw takes every object that may
// cover the pixel, whole, and the depth test leaves there the nearest
// fragment, the very one the numbered draw of the whole scene finds, so
// that the object's number comes with the first of the terms and GL is
// waited for once, at the end. Per vertex each turn of the corners is
// drawn (three, or two of lines), every mesh turned at once, and the pixel
// as shown.
static void explainWhole(const PixelReads& r, const ExplainedTermList& list) {
    const LabState& lab = coreRenderer.lab;
    // The objects that cannot reach the pixel are left out of every draw.
    for (int object = 0; object < coreObjectCount; ++object) {
        keepTurnedCopies(object);
    }
    bool leftOut[static_cast<int>(LabHit::figure) + 1] = {};
    for (const LabHit hit : {LabHit::floor, LabHit::cone, LabHit::cap, LabHit::figure}) {
        leftOut[static_cast<int>(hit)] = !mayCover(hit, r.x, r.y);
    }
    int terms[1 + explainedTermsRead];
    terms[0] = explained::objectTerm;
    std::copy(list.terms, list.terms + list.count, terms + 1);
    const int count = 1 + list.count;
    const bool perPixel = lab.perPixel;
    coreRenderer.lab.perPixel = true;
    CoreFrameDraw numbered = {coreRenderer.meshes, false, numberObject, nullptr};
    numbered.leftOut = leftOut;
    const int targets = r.target.colorCount;
    for (int first = 0; first < count; first += targets) {
        drawTerms(r, terms + first, std::min(targets, count - first), numbered,
                  objectColumn + first);
    }
    coreRenderer.lab.perPixel = perPixel;
    if (perPixel) {
        return;
    }
    const int turns = lab.switches.wireframeMode == 1 ? 2 : 3;
    for (int turn = 0; turn < turns; ++turn) {
        CoreFrameDraw flat{
            turn == 0 ? coreRenderer.meshes : coreRenderer.explaining.turned[turn - 1], true,
            nullptr, nullptr};
        flat.leftOut = leftOut;
        drawColor(r, flat, vertexColumn + turn);
    }
    CoreFrameDraw asShown{coreRenderer.meshes, false, nullptr, nullptr};
    asShown.leftOut = leftOut;
    drawColor(r, asShown, shownColumn);
}

// The target is kept from one click to the next at the frame's size, made
// again when the size changes; a frame larger than this many pixels has
// one made for each click, only as large as the pixel needs, and deleted
// after it (eight float colour buffers and depth: 132 bytes a pixel).
constexpr int keptTargetPixelsMost = 1280 * 720;

// The target and the row, made if the kept ones will not do for (x, y);
// false if GL cannot draw into a float target.
static bool targetsFor(int x, int y) {
    CoreExplaining& kept = coreRenderer.explaining;
    const bool keep = coreRenderer.width * coreRenderer.height <= keptTargetPixelsMost;
    const int width = keep ? std::max(coreRenderer.width, x + 1) : x + 1;
    const int height = keep ? std::max(coreRenderer.height, y + 1) : y + 1;
    if (kept.target.framebuffer != 0 && kept.target.width == width &&
        kept.target.height == height) {
        return true;
    }
    deleteFloatTarget(kept.target);
    deleteFloatTarget(kept.row);
    const bool made = floatTargetsRenderable() && makeFloatTarget(kept.row, rowLength, 1) &&
                      makeFloatTarget(kept.target, std::max(width, 1), std::max(height, 1),
                                      coreExplainedTargets());
    if (!made) {
        deleteFloatTarget(kept.target);
        deleteFloatTarget(kept.row);
    }
    return made;
}

// What a state's first click waits for besides its programs, named: the
// state's programs, whether it draws lines or triangles, and whether its
// draws take every mesh whole (which the object's number then comes with)
// or the object hit.
static uint32_t explainedStateKey() {
    const bool wireframe = coreRenderer.lab.switches.wireframeMode == 1;
    return packedKey(coreProgramKeyOf(coreRenderer.lab, false, false)) << 2U |
           (wireframe ? 2U : 0U) | (everyMeshDrawnWhole(wireframe) ? 1U : 0U);
}

PixelExplanation explainCorePixel(int x, int y) {
    PixelExplanation e{};
    const LabState& lab = coreRenderer.lab;
    e.perVertex = !lab.perPixel;
    e.flatShading = !lab.switches.smoothShading;
    for (int i = 0; i < labLightCount; ++i) {
        e.lights[i].on = lab.switches.lightOn[i];
    }
    const SavedState saved = saveState();
    // The edge lists the state draws, before any copy of the buffers is
    // taken: a click may come before the state's first frame.
    if (drawsEdgeLists(coreProgramKeyOf(lab, false, false))) {
        makeEdgeListsWhereMissing();
    }
    // The kept target, at the frame's size (or, for a very large frame,
    // one reaching only to the pixel: what lies beyond it is never read);
    // the viewport, the lens and the pixels are the frame's.
    if (!targetsFor(x, y)) {
        e.noFloatTarget = true;
        restoreState(saved);
        return e;
    }
    const PixelReads r{coreRenderer.explaining.target, coreRenderer.explaining.row, x, y};
    glBindFramebuffer(GL_FRAMEBUFFER, r.target.framebuffer);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);
    ExplainedTermList list(e, lab.switches.lightOn);
    float read[rowLength][4];
    if (everyMeshDrawnWhole(lab.switches.wireframeMode == 1)) {
        explainWhole(r, list);
        readRow(r, rowLength, read);
        e.hit = static_cast<LabHit>(static_cast<int>(std::lround(read[objectColumn][0])));
    } else {
        const CoreFrameDraw numbered = {coreRenderer.meshes, false, numberObject, nullptr};
        const int objectTerm = explained::objectTerm;
        drawTerms(r, &objectTerm, 1, numbered, objectColumn);
        readRow(r, objectColumn + 1, read);
        e.hit = static_cast<LabHit>(static_cast<int>(std::lround(read[objectColumn][0])));
        if (e.hit != LabHit::background) {
            e.vertexCount = lab.perPixel ? 0 : cornersOf(e.hit);
            explainHit(e, r, list);
            readRow(r, rowLength, read);
        }
    }
    if (e.hit != LabHit::background) {
        list.fill(e, read + termsColumn);
        explainFactors(e, lab);
        if (!lab.perPixel) {
            // GL's provoking vertex is the last: the original order gives
            // the last corner's colour, each turn the one after.
            e.vertexCount = cornersOf(e.hit);
            for (int turn = 0; turn < e.vertexCount; ++turn) {
                const int corner = (turn + e.vertexCount - 1) % e.vertexCount;
                std::copy(read[vertexColumn + turn], read[vertexColumn + turn] + 4,
                          e.vertexColors[corner]);
            }
            for (int c = 0; c < 3; ++c) {
                e.rgb[c] = levelOf(read[shownColumn][c]);
            }
        }
    }
    restoreState(saved);
    CoreExplaining& kept = coreRenderer.explaining;
    if (kept.target.width * kept.target.height > keptTargetPixelsMost) {
        deleteFloatTarget(kept.target);
        deleteFloatTarget(kept.row);
    }
    // Clicks come from now on; and an object drawn for this one has done
    // what the explanation ahead would have.
    kept.clicked = true;
    if (e.hit != LabHit::background) {
        kept.explainedAhead = true;
        kept.explainedAheadFor = explainedStateKey();
    }
    return e;
}

bool explainAhead() {
    CoreExplaining& kept = coreRenderer.explaining;
    const uint32_t key = explainedStateKey();
    if (!kept.clicked || (kept.explainedAhead && kept.explainedAheadFor == key)) {
        return false;
    }
    explainCorePixel(coreRenderer.width / 2, coreRenderer.height / 2);
    kept.explainedAhead = true;
    kept.explainedAheadFor = key;
    return true;
}

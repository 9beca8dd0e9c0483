#include "mesh/primitives.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

void copy3(float* to, const float* from) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// The unit normal of the triangle a, b, c, counter-clockwise seen from the
// side it points to; all zero for a triangle of no area, which has none.
void faceNormalOf(const Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, float* normal) {
    const float* pa = mesh.vertices[a].position;
    const float* pb = mesh.vertices[b].position;
    const float* pc = mesh.vertices[c].position;
    const double u[3] = {double{pb[0]} - pa[0], double{pb[1]} - pa[1], double{pb[2]} - pa[2]};
    const double v[3] = {double{pc[0]} - pa[0], double{pc[1]} - pa[1], double{pc[2]} - pa[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                         u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length == 0) {
        normal[0] = normal[1] = normal[2] = 0;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        normal[k] = static_cast<float>(n[k] / length);
    }
}

// One corner of the polygon whose provoking vertex is `provoking`.
uint32_t addEdgeVertex(Mesh& mesh, uint32_t corner, uint32_t provoking, const float* faceNormal) {
    const MeshVertex& own = mesh.vertices[corner];
    const MeshVertex& p = mesh.vertices[provoking];
    EdgeVertex e{};
    copy3(e.position, own.position);
    copy3(e.normal, own.normal);
    copy3(e.provokingPosition, p.position);
    copy3(e.provokingNormal, p.normal);
    copy3(e.faceNormal, faceNormal);
    mesh.edgeVertices.push_back(e);
    return static_cast<uint32_t>(mesh.edgeVertices.size() - 1);
}

// Which sides of a triangle a, b, c are drawn in line mode: all of them, but
// for the hidden diagonal of a split quad.
constexpr unsigned sideCA = 1;
constexpr unsigned sideAB = 2;
constexpr unsigned sideBC = 4;
constexpr unsigned allSides = sideCA | sideAB | sideBC;

// One triangle as GL hands it on: c, its last vertex, provokes. In line
// mode Mesa draws its sides starting from c: c to a, a to b, b to c. In
// the edge list each corner a drawn side reaches is there once, for the
// sides that meet at it.
void addTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, unsigned sides) {
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
    const std::pair<unsigned, std::pair<uint32_t, uint32_t>> drawn[3] = {
        {sideCA, {c, a}}, {sideAB, {a, b}}, {sideBC, {b, c}}};
    for (const auto& [side, ends] : drawn) {
        if ((sides & side) != 0) {
            mesh.lines.insert(mesh.lines.end(), {ends.first, ends.second});
        }
    }
    if (!mesh.withEdgeList) {
        return;
    }
    float faceNormal[3];
    faceNormalOf(mesh, a, b, c, faceNormal);
    constexpr uint32_t none = UINT32_MAX;
    uint32_t corners[3] = {none, none, none};  // a's, b's and c's, once made
    const uint32_t vertices[3] = {a, b, c};
    auto cornerOf = [&](uint32_t v) {
        const int k = v == a ? 0 : v == b ? 1 : 2;
        if (corners[k] == none) {
            corners[k] = addEdgeVertex(mesh, vertices[k], c, faceNormal);
        }
        return corners[k];
    };
    for (const auto& [side, ends] : drawn) {
        if ((sides & side) != 0) {
            const uint32_t from = cornerOf(ends.first);
            mesh.edges.insert(mesh.edges.end(), {from, cornerOf(ends.second)});
        }
    }
}

// A quad a, b, c, d whose last vertex d provokes. Mesa splits it along the
// diagonal from b to d, into a, b, d and b, c, d, so that d provokes both,
// and hides that diagonal in line mode.
void addQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(mesh, a, b, d, sideCA | sideAB);
    addTriangle(mesh, b, c, d, sideAB | sideBC);
}

}  // namespace

// Every second triangle of a strip is turned round (k + 1, k, k + 2) so that
// all face the same way; the newest vertex provokes.
void addTriangleStrip(Mesh& mesh, const VertexIndices& strip) {
    for (size_t k = 0; k + 2 < strip.size(); ++k) {
        if (k % 2 == 0) {
            addTriangle(mesh, strip[k], strip[k + 1], strip[k + 2], allSides);
        } else {
            addTriangle(mesh, strip[k + 1], strip[k], strip[k + 2], allSides);
        }
    }
}

void addTriangleFan(Mesh& mesh, const VertexIndices& fan) {
    for (size_t k = 1; k + 1 < fan.size(); ++k) {
        addTriangle(mesh, fan[0], fan[k], fan[k + 1], allSides);
    }
}

void addQuads(Mesh& mesh, const VertexIndices& quads) {
    for (size_t k = 0; k + 3 < quads.size(); k += 4) {
        addQuad(mesh, quads[k], quads[k + 1], quads[k + 2], quads[k + 3]);
    }
}

// Quad k of a strip runs 2k, 2k + 1, 2k + 3, 2k + 2: its last vertex in GL's
// count, 2k + 3, provokes. Mesa splits it as 2k + 2, 2k, 2k + 3 and
// 2k, 2k + 1, 2k + 3, along the diagonal from 2k to 2k + 3.
void addQuadStrip(Mesh& mesh, const VertexIndices& strip) {
    for (size_t k = 0; k + 3 < strip.size(); k += 2) {
        addTriangle(mesh, strip[k + 2], strip[k], strip[k + 3], sideCA | sideAB);
        addTriangle(mesh, strip[k], strip[k + 1], strip[k + 3], sideAB | sideBC);
    }
}

// Lines of no polygon: only over the shared vertices, each provoked by its
// second end; the closing line of a loop, back to the first vertex, by
// that first vertex.
void addLineStrip(Mesh& mesh, const VertexIndices& strip) {
    for (size_t k = 0; k + 1 < strip.size(); ++k) {
        mesh.lines.insert(mesh.lines.end(), {strip[k], strip[k + 1]});
    }
}

void addLineLoop(Mesh& mesh, const VertexIndices& loop) {
    addLineStrip(mesh, loop);
    if (loop.size() > 1) {
        mesh.lines.insert(mesh.lines.end(), {loop.back(), loop.front()});
    }
}

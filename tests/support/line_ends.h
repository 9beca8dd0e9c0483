// The lines GL draws of a mesh in GL_LINE polygon mode, end by end, for
// the tests that hold a mesh against GL: a solid mesh's edge list (the mesh
// made with it), or a mesh of lines only, whose lines belong to no polygon,
// each provoked by its second end, with no face normal.
#pragma once

#include <cstddef>
#include <vector>

#include "mesh/mesh.h"

struct LineEnd {
    EdgeVertex at;
    bool ofPolygon;
};

inline std::vector<LineEnd> lineEndsOf(const Mesh& mesh) {
    std::vector<LineEnd> ends;
    if (!mesh.triangles.empty()) {
        for (size_t k = 0; k < mesh.edges.size(); ++k) {
            ends.push_back({edgeEnd(mesh, k), true});
        }
        return ends;
    }
    for (size_t k = 0; k < mesh.lines.size(); ++k) {
        const MeshVertex& own = mesh.vertices[mesh.lines[k]];
        const MeshVertex& provoking = mesh.vertices[mesh.lines[k | 1U]];
        EdgeVertex at{};
        for (int c = 0; c < 3; ++c) {
            at.position[c] = own.position[c];
            at.normal[c] = own.normal[c];
            at.provokingPosition[c] = provoking.position[c];
            at.provokingNormal[c] = provoking.normal[c];
        }
        ends.push_back({at, false});
    }
    return ends;
}

// A polygon of no area has a face normal of zero.
inline bool ofNoArea(const EdgeVertex& end) {
    return end.faceNormal[0] == 0 && end.faceNormal[1] == 0 && end.faceNormal[2] == 0;
}

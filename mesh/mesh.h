// The scene's geometry as plain data: vertex arrays and index lists a
// renderer uploads, built without a GL context. The toolkit's objects (the
// cone, the spheres) are its own tessellation, vertex for vertex, and every
// list is in the order GL itself draws it, so that a renderer drawing these
// lists gives fixed-function GL's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct MeshVertex {
    float position[3];
    float normal[3];  // as the toolkit or the program sends it (the cap's is unnormalised)
};

// One corner of one polygon, as the wireframe's edges reach it. In
// GL_LINE polygon mode GL draws each polygon's own edges: a quad's four
// sides and no diagonal, every side of every triangle of a strip or fan.
// Drawn as plain lines between its polygon's corners, an edge reproduces
// fixed-function GL when
//  - smooth, each end is lit at its own position with its own normal;
//  - flat, both ends take the colour of the provoking vertex, lit there;
//  - with culling on, it is left out if its polygon has no area, or if its
//    face normal faces away from the eye (in eye space, the face normal
//    against the direction from the provoking vertex to the eye).
// A line of no polygon (the markers', the spotlights') has no corner here:
// it is drawn over the mesh's shared vertices, and never culled.
struct EdgeVertex {
    float position[3];
    float normal[3];             // its own normal: smooth wireframe is lit here
    float provokingPosition[3];  // its polygon's provoking vertex: flat wireframe takes that colour
    float provokingNormal[3];
    // Its polygon's outward unit normal, for culling the edges of polygons
    // that face away; all zero for a polygon of no area (a strip's repeated
    // vertex at a pole or at the cone's tip), which GL culls whenever
    // culling is on, whichever face it culls, and draws when it is off.
    float faceNormal[3];
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    // Filled polygons, 3 indices a triangle, counter-clockwise seen from
    // outside, in the order GL draws them (zero-area triangles of the
    // toolkit's strips included). The LAST index of each triangle is the
    // provoking vertex GL's flat shading takes the colour from; quads are
    // split as Mesa splits GL_QUADS and GL_QUAD_STRIP.
    std::vector<uint32_t> triangles;
    // The wireframe's edge list, made only where a builder is asked for it
    // (withEdgeList): only flat, culled or two-sided wireframe draws it.
    // Each polygon's corners that its drawn sides reach, once each, and the
    // sides as index pairs into them, 2 a line, in the order GL draws them.
    bool withEdgeList = false;
    std::vector<EdgeVertex> edgeVertices;
    std::vector<uint32_t> edges;
    // The same lines as index pairs into `vertices`, each end's own vertex:
    // enough where a line's colour does not depend on its polygon (smooth
    // wireframe, neither culled nor two-sided, and lines of no polygon),
    // and each shared vertex is lit once instead of once per edge end.
    std::vector<uint32_t> lines;
};

// End k of the edge list's lines (2 a line): its polygon's corner.
inline const EdgeVertex& edgeEnd(const Mesh& mesh, size_t k) {
    return mesh.edgeVertices[mesh.edges[k]];
}

// All in object coordinates, before any transform. Where the toolkit draws
// nothing (no slices, no stacks, a sphere of one stack), the mesh is empty.
// The solid ones make their edge list only `withEdgeList`.
Mesh floorMesh(bool withEdgeList = false);  // the floor quad
Mesh solidConeMesh(double base, double height, int slices, int stacks,
                   bool withEdgeList = false);  // = glutSolidCone
Mesh solidSphereMesh(double radius, int slices, int stacks,
                     bool withEdgeList = false);               // = glutSolidSphere
Mesh wireSphereMesh(double radius, int slices, int stacks);  // = glutWireSphere (lines only)
Mesh capMesh(int resolution, bool withEdgeList = false);     // = drawMushroomCap
// The same cap, its triangles in an order a post-transform cache keeps
// (bands of capCacheBand strips, row by row) and its vertices numbered as
// they are first used: the same pictures, a vertex lit about once instead
// of twice. Its edge list is capMesh's, in GL's order.
constexpr int capCacheBand = 16;
Mesh capMeshInCacheOrder(int resolution, bool withEdgeList = false);

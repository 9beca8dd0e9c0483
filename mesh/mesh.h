// The scene's geometry as plain data: vertex arrays and index lists a
// renderer uploads, built without a GL context. The toolkit's objects (the
// cone, the spheres) are its own tessellation, vertex for vertex, and every
// list is in the order GL itself draws it, so that a renderer drawing these
// lists gives fixed-function GL's pixels.
#pragma once

#include <cstdint>
#include <vector>

struct MeshVertex {
    float position[3];
    float normal[3];  // as the toolkit or the program sends it (the cap's is unnormalised)
};

// One end of one wireframe edge. In GL_LINE polygon mode GL draws each
// polygon's own edges: a quad's four sides and no diagonal, every side of
// every triangle of a strip or fan. Drawn as plain lines, an edge reproduces
// fixed-function GL when
//  - smooth, each end is lit at its own position with its own normal;
//  - flat, both ends take the colour of the provoking vertex, lit there;
//  - with culling on, it is left out if it has zeroArea, or if its face
//    normal is not zero and faces away from the eye (in eye space, the face
//    normal against the direction from the edge to the eye); a line of no
//    polygon, face normal zero and zeroArea 0, is never culled.
struct EdgeVertex {
    float position[3];
    float normal[3];             // its own normal: smooth wireframe is lit here
    float provokingPosition[3];  // its polygon's provoking vertex: flat wireframe takes that colour
    float provokingNormal[3];
    // Its polygon's outward unit normal, for culling the edges of polygons
    // that face away; all zero for a line of no polygon (never culled) and
    // for a polygon of no area.
    float faceNormal[3];
    // 1 for an edge of a polygon of no area (a strip's repeated vertex at a
    // pole or at the cone's tip): GL culls those whenever culling is on,
    // whichever face it culls, and draws them when it is off. 0 otherwise.
    float zeroArea;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    // Filled polygons, 3 indices a triangle, counter-clockwise seen from
    // outside, in the order GL draws them (zero-area triangles of the
    // toolkit's strips included). The LAST index of each triangle is the
    // provoking vertex GL's flat shading takes the colour from; quads are
    // split as Mesa splits GL_QUADS and GL_QUAD_STRIP.
    std::vector<uint32_t> triangles;
    std::vector<EdgeVertex> edges;  // wireframe, 2 a line, in the order GL draws them
    // The same lines as index pairs into `vertices`, each end's own vertex:
    // enough where a line's colour does not depend on its polygon (smooth
    // wireframe, neither culled nor two-sided, and lines of no polygon),
    // and each shared vertex is lit once instead of once per edge end.
    std::vector<uint32_t> lines;
};

// All in object coordinates, before any transform. Where the toolkit draws
// nothing (no slices, no stacks, a sphere of one stack), the mesh is empty.
Mesh floorMesh();                                                        // the floor quad
Mesh solidConeMesh(double base, double height, int slices, int stacks);  // = glutSolidCone
Mesh solidSphereMesh(double radius, int slices, int stacks);             // = glutSolidSphere
Mesh wireSphereMesh(double radius, int slices, int stacks);  // = glutWireSphere (edges only)
Mesh capMesh(int resolution);                                // = drawMushroomCap
// The same cap, its triangles in an order a post-transform cache keeps
// (bands of capCacheBand strips, row by row) and its vertices numbered as
// they are first used: the same pictures, a vertex lit about once instead
// of twice. Its edges are capMesh's.
constexpr int capCacheBand = 16;
Mesh capMeshInCacheOrder(int resolution);

// The meshes as data, without a window or GL: their sizes, their normals,
// their winding seen from outside, and their wireframe edges.
#include "mesh/mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mesh/cap_formula.h"
#include "mesh/line_sides.h"
#include "mesh/primitives.h"
#include "mesh/spot_lines.h"
#include "support/cap_vertices.h"

namespace {

using Vec = std::array<double, 3>;

Vec vec(const float* v) {
    return {v[0], v[1], v[2]};
}

Vec minus(const Vec& a, const Vec& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double length(const Vec& a) {
    return std::sqrt(dot(a, a));
}

Vec position(const Mesh& mesh, uint32_t index) {
    return vec(mesh.vertices.at(index).position);
}

// The objects of the scene at the sizes the frame draws them, and a few
// more: the smallest the toolkit allows and the cap's extremes. Each is
// convex, so out is away from a point inside it.
struct Shape {
    std::string name;
    std::function<Mesh()> build;
    Vec inside;
    bool unitNormals;
};

const Shape shapes[] = {
    {"floor", [] { return floorMesh(true); }, {0, -1, 0}, true},
    {"cone 8x8", [] { return solidConeMesh(0.75, 2, 8, 8, true); }, {0, 0, 0.5}, true},
    {"cone 3x1", [] { return solidConeMesh(0.75, 2, 3, 1, true); }, {0, 0, 0.5}, true},
    {"sphere 8x8", [] { return solidSphereMesh(1, 8, 8, true); }, {0, 0, 0}, true},
    {"sphere 3x2", [] { return solidSphereMesh(1, 3, 2, true); }, {0, 0, 0}, true},
    {"cap 3", [] { return capMesh(3, true); }, {0, 0, 0}, false},
    {"cap 6", [] { return capMesh(6, true); }, {0, 0, 0}, false},
    {"cap 200", [] { return capMesh(200, true); }, {0, 0, 0}, false},
};

Vec capGradient(const Vec& p) {
    return {p[0] / 4, p[1], p[2]};
}

TEST(Meshes, EveryTriangleRunsCounterClockwiseSeenFromOutside) {
    for (const Shape& shape : shapes) {
        const Mesh mesh = shape.build();
        ASSERT_FALSE(mesh.triangles.empty()) << shape.name;
        ASSERT_EQ(mesh.triangles.size() % 3, 0U) << shape.name;
        int wrongWay = 0;
        for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
            const Vec a = position(mesh, mesh.triangles[t]);
            const Vec b = position(mesh, mesh.triangles[t + 1]);
            const Vec c = position(mesh, mesh.triangles[t + 2]);
            const Vec normal = cross(minus(b, a), minus(c, a));
            if (length(normal) == 0) {
                // The toolkit's strips repeat a pole or the tip: such a
                // triangle has two corners in the very same place.
                EXPECT_TRUE(a == b || b == c || c == a) << shape.name << ", triangle " << t / 3;
                continue;
            }
            const Vec centre = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3,
                                (a[2] + b[2] + c[2]) / 3};
            if (dot(normal, minus(centre, shape.inside)) <= 0 && ++wrongWay <= 3) {
                ADD_FAILURE() << shape.name << ": triangle " << t / 3 << " faces inwards";
            }
        }
        EXPECT_EQ(wrongWay, 0) << shape.name;
    }
}

// The toolkit's normals are unit vectors; the cap's are its gradient
// (x / 4, y, z), left for GL_NORMALIZE, as drawMushroomCap sends them.
TEST(Meshes, NormalsAreUnitOrTheCapsGradient) {
    for (const Shape& shape : shapes) {
        const Mesh mesh = shape.build();
        for (size_t v = 0; v < mesh.vertices.size(); ++v) {
            const Vec normal = vec(mesh.vertices[v].normal);
            const Vec p = vec(mesh.vertices[v].position);
            if (shape.unitNormals) {
                EXPECT_NEAR(length(normal), 1.0, 1e-6) << shape.name << ", vertex " << v;
            } else {
                const Vec gradient = capGradient(p);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_NEAR(normal[k], gradient[k], 1e-7) << shape.name << ", vertex " << v;
                }
            }
            EXPECT_GT(dot(normal, minus(p, shape.inside)), 0) << shape.name << ", vertex " << v;
        }
    }
}

// In GL_LINE mode each polygon shows its own sides; every end of a side
// carries its polygon's provoking vertex, the triangle's last, and the
// polygon's outward face normal.
TEST(Meshes, EdgesArePolygonSidesCarryingTheLastVertexAndTheFace) {
    for (const Shape& shape : shapes) {
        const Mesh mesh = shape.build();
        ASSERT_EQ(mesh.edges.size() % 2, 0U) << shape.name;
        // Each polygon's sides, as unordered pairs of positions, with the
        // provoking vertex of the triangles they belong to.
        std::set<std::pair<std::pair<Vec, Vec>, Vec>> sides;
        for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
            const Vec last = position(mesh, mesh.triangles[t + 2]);
            for (int k = 0; k < 3; ++k) {
                const Vec a = position(mesh, mesh.triangles[t + k]);
                const Vec b = position(mesh, mesh.triangles[t + (k + 1) % 3]);
                sides.insert({{std::min(a, b), std::max(a, b)}, last});
            }
        }
        for (size_t e = 0; e < mesh.edges.size(); e += 2) {
            const EdgeVertex& from = edgeEnd(mesh, e);
            const EdgeVertex& to = edgeEnd(mesh, e + 1);
            const Vec a = vec(from.position);
            const Vec b = vec(to.position);
            const Vec provoking = vec(from.provokingPosition);
            EXPECT_EQ(provoking, vec(to.provokingPosition)) << shape.name << ", edge " << e / 2;
            EXPECT_EQ(vec(from.provokingNormal), vec(to.provokingNormal));
            EXPECT_EQ(vec(from.faceNormal), vec(to.faceNormal));
            EXPECT_EQ(sides.count({{std::min(a, b), std::max(a, b)}, provoking}), 1U)
                << shape.name << ": edge " << e / 2 << " is no side of a triangle it provokes";
            // A face normal of zero only for a polygon of no area, whose
            // corners lie on one line.
            const Vec face = vec(from.faceNormal);
            if (length(face) == 0) {
                const Vec p = vec(from.provokingPosition);
                EXPECT_EQ(length(cross(minus(a, p), minus(b, p))), 0)
                    << shape.name << ", edge " << e / 2;
            } else {
                EXPECT_NEAR(length(face), 1.0, 1e-6) << shape.name << ", edge " << e / 2;
                EXPECT_GT(dot(face, minus(a, shape.inside)), 0) << shape.name << ", edge " << e / 2;
            }
        }
    }
}

// How big each mesh is: what the toolkit and drawMushroomCap draw, counted.
TEST(Meshes, HoldAsManyVerticesTrianglesAndEdgesAsGlDraws) {
    struct Count {
        std::string name;
        Mesh mesh;
        size_t vertices, triangles, lines;
    };
    // A strip of 2m + 2 vertices makes 2m triangles; line mode draws three
    // sides of each, a quad's four.
    const Count counts[] = {
        {"floor", floorMesh(true), 4, 2, 4},
        // Centre and ring of the base, then 9 rings of 8 up the side: one
        // strip round the base and one per stack, 16 triangles each.
        {"cone 8x8", solidConeMesh(0.75, 2, 8, 8, true), 1 + 8 + 8 * 9, 16 * 9, 3 * 16 * 9},
        {"cone 5x2", solidConeMesh(1, 1, 5, 2, true), 1 + 5 + 5 * 3, 10 * 3, 3 * 10 * 3},
        // Two poles and 7 rings of 8: 8 strips of 16 triangles.
        {"sphere 8x8", solidSphereMesh(1, 8, 8, true), 2 + 8 * 7, 16 * 8, 3 * 16 * 8},
        {"sphere 4x3", solidSphereMesh(1, 4, 3, true), 2 + 4 * 2, 8 * 3, 3 * 8 * 3},
        // 10 meridians of 10 lines and 9 rings of 10: lines only.
        {"wire sphere 10x10", wireSphereMesh(0.125, 10, 10), 2 + 10 * 9, 0, 10 * 10 + 9 * 10},
        {"wire sphere 3x2", wireSphereMesh(1, 3, 2), 2 + 3, 0, 3 * 2 + 3},
        // Sizes at the edge of what the toolkit draws, as it draws them: a
        // single slice makes strips of no area and a ring of one vertex,
        // whose loop draws nothing; one stack of a sphere, or no slices or
        // stacks at all, draw nothing.
        {"sphere 1x3", solidSphereMesh(1, 1, 3, true), 2 + 1 * 2, 2 * 3, 3 * 2 * 3},
        {"cone 1x3", solidConeMesh(1, 1, 1, 3, true), 1 + 1 + 1 * 4, 2 * 4, 3 * 2 * 4},
        {"wire sphere 1x3", wireSphereMesh(1, 1, 3), 2 + 1 * 2, 0, 3},
        {"sphere 3x1", solidSphereMesh(1, 3, 1, true), 0, 0, 0},
        {"sphere 0x3", solidSphereMesh(1, 0, 3, true), 0, 0, 0},
        {"wire sphere 3x1", wireSphereMesh(1, 3, 1), 0, 0, 0},
        {"cone 3x0", solidConeMesh(1, 1, 3, 0, true), 0, 0, 0},
        {"cone 0x3", solidConeMesh(1, 1, 0, 3, true), 0, 0, 0},
        {"cap 0", capMesh(0, true), 0, 0, 0},
    };
    for (const Count& c : counts) {
        EXPECT_EQ(c.mesh.vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(c.mesh.triangles.size(), 3 * c.triangles) << c.name;
        EXPECT_EQ(c.mesh.lines.size(), 2 * c.lines) << c.name;
        // Lines of no polygon (the wire sphere's) have no edge list.
        const size_t ofPolygons = c.triangles == 0 ? 0 : c.lines;
        EXPECT_EQ(c.mesh.edges.size(), 2 * ofPolygons) << c.name;
    }
}

// The cap's mesh holds meridians 0 to n of rows 0 to n - 1 and the top. It
// draws n strips of n - 1 quads and a fan of n triangles: its n + 1
// primitives take two vertices more each than they make triangles, which
// gives back the vertices drawMushroomCap sends.
TEST(CapMesh, CountsMatchWhatTheProgramSendsAtEveryResolution) {
    for (const long n : {3L, 6L, 7L, 200L}) {
        const Mesh mesh = capMesh(static_cast<int>(n), true);
        const long triangles = static_cast<long>(mesh.triangles.size() / 3);
        EXPECT_EQ(static_cast<long>(mesh.vertices.size()), (n + 1) * n + 1) << "resolution " << n;
        EXPECT_EQ(triangles, n * 2 * (n - 1) + n) << "resolution " << n;
        EXPECT_EQ(triangles + 2 * (n + 1), capVerticesSent(n)) << "resolution " << n;
        EXPECT_EQ(static_cast<long>(mesh.edges.size() / 2), n * 4 * (n - 1) + 3 * n)
            << "resolution " << n;
        // A quad's two triangles reach three corners each for its four
        // sides; the fan's triangles three for three.
        EXPECT_EQ(static_cast<long>(mesh.edgeVertices.size()), n * (n - 1) * 6 + 3 * n)
            << "resolution " << n;
    }
}

// The edge list is made only when a builder is asked for it; the rest of
// the mesh is the same either way.
TEST(Meshes, MakeTheirEdgeListOnlyWhenAskedFor) {
    struct Both {
        std::string name;
        Mesh without, with;
    };
    const Both meshes[] = {
        {"floor", floorMesh(), floorMesh(true)},
        {"cone", solidConeMesh(0.75, 2, 8, 8), solidConeMesh(0.75, 2, 8, 8, true)},
        {"sphere", solidSphereMesh(1, 8, 8), solidSphereMesh(1, 8, 8, true)},
        {"cap", capMesh(6), capMesh(6, true)},
        {"cap in cache order", capMeshInCacheOrder(40), capMeshInCacheOrder(40, true)},
    };
    for (const Both& b : meshes) {
        EXPECT_TRUE(b.without.edges.empty()) << b.name;
        EXPECT_TRUE(b.without.edgeVertices.empty()) << b.name;
        EXPECT_FALSE(b.without.withEdgeList) << b.name;
        EXPECT_TRUE(b.with.withEdgeList) << b.name;
        EXPECT_EQ(b.with.edges.size(), b.with.lines.size()) << b.name;
        EXPECT_EQ(b.without.triangles, b.with.triangles) << b.name;
        EXPECT_EQ(b.without.lines, b.with.lines) << b.name;
        ASSERT_EQ(b.without.vertices.size(), b.with.vertices.size()) << b.name;
        EXPECT_EQ(memcmp(b.without.vertices.data(), b.with.vertices.data(),
                         b.with.vertices.size() * sizeof(MeshVertex)),
                  0)
            << b.name;
    }
}

// A fine cap is the largest thing vantrel-core builds, in the page too,
// where memory never shrinks once taken: its arrays hold no room to spare,
// as arrays grown a push at a time would (up to half again, or double).
TEST(CapMesh, ArraysHoldNoRoomToSpare) {
    for (const int n : {3, 6, 7, 200}) {
        const Mesh mesh = capMesh(n, true);
        EXPECT_EQ(mesh.vertices.capacity(), mesh.vertices.size()) << "resolution " << n;
        EXPECT_EQ(mesh.triangles.capacity(), mesh.triangles.size()) << "resolution " << n;
        EXPECT_EQ(mesh.lines.capacity(), mesh.lines.size()) << "resolution " << n;
        EXPECT_EQ(mesh.edges.capacity(), mesh.edges.size()) << "resolution " << n;
        EXPECT_EQ(mesh.edgeVertices.capacity(), mesh.edgeVertices.size()) << "resolution " << n;
    }
}

// Every point is the formula's, in single precision as GL keeps it: the
// closing meridian n computed as drawn, the top last.
TEST(CapMesh, PointsAreTheFormulasMeridianByMeridian) {
    for (const int n : {3, 6, 200}) {
        const Mesh mesh = capMesh(n);
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j < n; ++j) {
                const CapPoint p = capPoint(i, j, n);
                const MeshVertex& v = mesh.vertices.at(static_cast<size_t>(i * n + j));
                EXPECT_EQ(v.position[0], static_cast<float>(p.x)) << n << ": " << i << ", " << j;
                EXPECT_EQ(v.position[1], static_cast<float>(p.y)) << n << ": " << i << ", " << j;
                EXPECT_EQ(v.position[2], static_cast<float>(p.z)) << n << ": " << i << ", " << j;
            }
        }
        const MeshVertex& top = mesh.vertices.back();
        EXPECT_NEAR(top.position[1], 1.0, 1e-7);
        EXPECT_NEAR(top.normal[1], 1.0, 1e-7);
    }
}

// The quad strips of the cap show only meridians and rows in line mode,
// never a quad's diagonal; the fan adds its spokes and the last row.
TEST(CapMesh, WireframeRunsAlongMeridiansAndRowsOnly) {
    for (const int n : {3, 6}) {
        const Mesh mesh = capMesh(n, true);
        auto gridPlace = [&](const float* p) {
            for (int i = 0; i <= n; ++i) {
                for (int j = 0; j <= n; ++j) {
                    const CapPoint q = capPoint(i, j, n);
                    if (p[0] == static_cast<float>(q.x) && p[1] == static_cast<float>(q.y) &&
                        p[2] == static_cast<float>(q.z)) {
                        return std::pair<int, int>{i % n, j};
                    }
                }
            }
            return std::pair<int, int>{-1, -1};
        };
        for (size_t e = 0; e < mesh.edges.size(); e += 2) {
            const auto [i0, j0] = gridPlace(edgeEnd(mesh, e).position);
            const auto [i1, j1] = gridPlace(edgeEnd(mesh, e + 1).position);
            ASSERT_GE(i0, 0);
            ASSERT_GE(i1, 0);
            const bool topSpoke = j0 == n || j1 == n;
            EXPECT_TRUE(i0 == i1 || j0 == j1 || topSpoke)
                << "resolution " << n << ": a diagonal from (" << i0 << ", " << j0 << ") to (" << i1
                << ", " << j1 << ")";
        }
    }
}

// GL's own rules for each primitive, on the smallest meshes that show
// them: which triangles, which sides, which vertex provokes each.
TEST(Primitives, SplitAndOutlineAsGlDoes) {
    struct Line {
        uint32_t from, to, provoking;
    };
    struct Case {
        std::string name;
        std::function<void(Mesh&)> add;
        std::vector<uint32_t> triangles;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"quad",
         [](Mesh& m) {
             addQuads(m, {0, 1, 2, 3});
         },
         {0, 1, 3, 1, 2, 3},
         {{3, 0, 3}, {0, 1, 3}, {1, 2, 3}, {2, 3, 3}}},
        {"quad strip of two quads",
         [](Mesh& m) {
             addQuadStrip(m, {0, 1, 2, 3, 4, 5});
         },
         {2, 0, 3, 0, 1, 3, 4, 2, 5, 2, 3, 5},
         {{3, 2, 3}, {2, 0, 3}, {0, 1, 3}, {1, 3, 3}, {5, 4, 5}, {4, 2, 5}, {2, 3, 5}, {3, 5, 5}}},
        {"triangle strip",
         [](Mesh& m) {
             addTriangleStrip(m, {0, 1, 2, 3});
         },
         {0, 1, 2, 2, 1, 3},
         {{2, 0, 2}, {0, 1, 2}, {1, 2, 2}, {3, 2, 3}, {2, 1, 3}, {1, 3, 3}}},
        {"triangle fan",
         [](Mesh& m) {
             addTriangleFan(m, {0, 1, 2, 3});
         },
         {0, 1, 2, 0, 2, 3},
         {{2, 0, 2}, {0, 1, 2}, {1, 2, 2}, {3, 0, 3}, {0, 2, 3}, {2, 3, 3}}},
        {"line loop",
         [](Mesh& m) {
             addLineLoop(m, {0, 1, 2});
         },
         {},
         {{0, 1, 1}, {1, 2, 2}, {2, 0, 0}}},
    };
    for (const Case& c : cases) {
        // A convex fan of six distinct points, counter-clockwise seen from +z.
        Mesh mesh;
        mesh.withEdgeList = true;
        const float corners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
        for (uint32_t v = 0; v < 6; ++v) {
            mesh.vertices.push_back({{corners[v][0], corners[v][1], 0}, {0, 0, float(v)}});
        }
        c.add(mesh);
        EXPECT_EQ(mesh.triangles, c.triangles) << c.name;
        ASSERT_EQ(mesh.lines.size(), 2 * c.lines.size()) << c.name;
        for (size_t k = 0; k < c.lines.size(); ++k) {
            EXPECT_EQ(mesh.lines[2 * k], c.lines[k].from) << c.name << ", line " << k;
            EXPECT_EQ(mesh.lines[2 * k + 1], c.lines[k].to) << c.name << ", line " << k;
        }
        // Lines of no polygon have no edge list.
        const size_t ofPolygons = c.triangles.empty() ? 0 : c.lines.size();
        ASSERT_EQ(mesh.edges.size(), 2 * ofPolygons) << c.name;
        for (size_t k = 0; k < ofPolygons; ++k) {
            const EdgeVertex& from = edgeEnd(mesh, 2 * k);
            const EdgeVertex& to = edgeEnd(mesh, 2 * k + 1);
            // The normals' z numbers the vertices.
            EXPECT_EQ(from.normal[2], float(c.lines[k].from)) << c.name << ", line " << k;
            EXPECT_EQ(to.normal[2], float(c.lines[k].to)) << c.name << ", line " << k;
            EXPECT_EQ(from.provokingNormal[2], float(c.lines[k].provoking))
                << c.name << ", line " << k;
            EXPECT_EQ(to.provokingNormal[2], float(c.lines[k].provoking))
                << c.name << ", line " << k;
        }
    }
}

}  // namespace

namespace {

// A triangle as its corners' positions and normals, in corner order: the
// same triangle whatever the vertices are numbered.
using Corners = std::array<float, 18>;

std::multiset<Corners> cornersOf(const Mesh& mesh) {
    std::multiset<Corners> all;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        Corners c{};
        for (size_t k = 0; k < 3; ++k) {
            const MeshVertex& v = mesh.vertices.at(mesh.triangles[t + k]);
            std::copy(v.position, v.position + 3, c.begin() + 6 * k);
            std::copy(v.normal, v.normal + 3, c.begin() + 6 * k + 3);
        }
        all.insert(c);
    }
    return all;
}

// Vertex-shader runs for an index list through a model of Mesa's vertex
// split: a direct-mapped cache of 256 entries keyed by the index mod 256,
// cleared every 1,023 indices.
long vertexShaderRuns(const std::vector<uint32_t>& indices) {
    std::array<int64_t, 256> held{};
    held.fill(-1);
    long runs = 0;
    for (size_t k = 0; k < indices.size(); ++k) {
        if (k % 1023 == 0) {
            held.fill(-1);
        }
        int64_t& slot = held[indices[k] % 256];
        if (slot != indices[k]) {
            slot = indices[k];
            ++runs;
        }
    }
    return runs;
}

}  // namespace

// The cap in the cache's order draws the same triangles, corner for corner
// and so with the same provoking vertex, and the same edges in the same
// order; it uses every vertex; and it lights each vertex about once where
// the cap's own order lights it about twice. Resolutions: the smallest, the
// start's, one band and a bit, the cache's size and four times it.
TEST(CapInCacheOrder, DrawsTheSameTrianglesAndEdgesLightingEachVertexAboutOnce) {
    for (const int n : {3, 6, 17, 256, 1024}) {
        const Mesh drawn = capMesh(n, true);
        const Mesh ordered = capMeshInCacheOrder(n, true);
        ASSERT_EQ(ordered.vertices.size(), drawn.vertices.size()) << n;
        ASSERT_EQ(ordered.triangles.size(), drawn.triangles.size()) << n;
        if (n <= 256) {
            EXPECT_EQ(cornersOf(ordered), cornersOf(drawn)) << n;
        }
        EXPECT_EQ(ordered.edges, drawn.edges) << n;
        ASSERT_EQ(ordered.edgeVertices.size(), drawn.edgeVertices.size()) << n;
        EXPECT_EQ(memcmp(ordered.edgeVertices.data(), drawn.edgeVertices.data(),
                         drawn.edgeVertices.size() * sizeof(EdgeVertex)),
                  0)
            << n;
        std::vector<bool> used(ordered.vertices.size());
        for (const uint32_t v : ordered.triangles) {
            used.at(v) = true;
        }
        EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << n;
        const double vertices = static_cast<double>(drawn.vertices.size());
        const double before = vertexShaderRuns(drawn.triangles) / vertices;
        const double after = vertexShaderRuns(ordered.triangles) / vertices;
        printf("cap %d: %.2f vertex-shader runs a vertex, %.2f in the cap's own order\n", n, after,
               before);
        if (n >= 256) {
            EXPECT_LT(after, 1.4) << n;
            EXPECT_GT(before, 1.9) << n;  // the model shows what the order is for
        }
    }
}

// The lines over the shared vertices are the edge list's lines, end for
// end: the same positions and normals, in the same order for every mesh
// but the cap in the cache's order, whose lines come by bands and are the
// same lines all the same.
TEST(Lines, AreTheEdgesEndForEndOverTheSharedVertices) {
    using End = std::array<float, 6>;
    auto endOf = [](const float* position, const float* normal) {
        return End{position[0], position[1], position[2], normal[0], normal[1], normal[2]};
    };
    auto linesOf = [&](const Mesh& mesh) {
        std::vector<std::pair<End, End>> lines;
        for (size_t k = 0; k + 1 < mesh.lines.size(); k += 2) {
            const MeshVertex& a = mesh.vertices.at(mesh.lines[k]);
            const MeshVertex& b = mesh.vertices.at(mesh.lines[k + 1]);
            lines.emplace_back(endOf(a.position, a.normal), endOf(b.position, b.normal));
        }
        return lines;
    };
    auto edgesOf = [&](const Mesh& mesh) {
        std::vector<std::pair<End, End>> edges;
        for (size_t k = 0; k + 1 < mesh.edges.size(); k += 2) {
            const EdgeVertex& a = edgeEnd(mesh, k);
            const EdgeVertex& b = edgeEnd(mesh, k + 1);
            edges.emplace_back(endOf(a.position, a.normal), endOf(b.position, b.normal));
        }
        return edges;
    };
    std::vector<std::pair<std::string, Mesh>> meshes;
    for (const Shape& shape : shapes) {
        meshes.emplace_back(shape.name, shape.build());
    }
    for (const auto& [name, mesh] : meshes) {
        ASSERT_EQ(mesh.lines.size(), mesh.edges.size()) << name;
        EXPECT_EQ(linesOf(mesh), edgesOf(mesh)) << name;
    }
    for (const int n : {3, 6, 17, 40}) {
        const Mesh ordered = capMeshInCacheOrder(n, true);
        ASSERT_EQ(ordered.lines.size(), ordered.edges.size()) << n;
        auto lines = linesOf(ordered);
        auto edges = edgesOf(ordered);
        std::sort(lines.begin(), lines.end());
        std::sort(edges.begin(), edges.end());
        EXPECT_EQ(lines, edges) << "cap " << n;
    }
}

// A spotlight's lines: the axis along the direction, the cone's side at the
// cutoff's angle from it, in degrees, evenly round it, and the ring closing
// their far ends, every line `length` from the light. For the cutoffs the
// link takes at both ends and between, and directions the link accepts:
// along each axis (each its own way of finding a square to it), turned,
// too short and too long to square in a float.
TEST(SpotLines, StandAtTheCutoffsAngleAboutTheDirection) {
    constexpr double pi = 3.14159265358979323846;
    const struct {
        float cutoff;
        Vec direction;
    } cases[] = {
        {30, {0, -1, 0}},         {30, {0.3, -1, 0.2}},      {90, {1, 0, 0}},
        {90, {0.5, -1, 0.8}},     {0, {-1, -1, 0.3}},        {45, {0, 0, -1}},
        {60, {1e-30, -1e-30, 0}}, {10, {1e30, 2e30, -1e30}}, {89.5, {0, 0, 1}},
        {0.5, {-0.2, 0.1, -1}},
    };
    const double reach = 1.5;
    for (const auto& c : cases) {
        const float direction[3] = {static_cast<float>(c.direction[0]),
                                    static_cast<float>(c.direction[1]),
                                    static_cast<float>(c.direction[2])};
        const SpotLines lines = spotLines(c.cutoff, direction, static_cast<float>(reach));
        const std::string name =
            "cutoff " + std::to_string(c.cutoff) + " along " + std::to_string(c.direction[0]) +
            ", " + std::to_string(c.direction[1]) + ", " + std::to_string(c.direction[2]);
        SCOPED_TRACE(name);
        const Vec axis = vec(lines.axis);
        const double most = std::max(
            {std::fabs(c.direction[0]), std::fabs(c.direction[1]), std::fabs(c.direction[2])});
        const Vec way = {c.direction[0] / most, c.direction[1] / most, c.direction[2] / most};
        EXPECT_NEAR(length(axis) - 1, 0, 1e-6);
        EXPECT_NEAR(dot(axis, way) / length(way), 1, 1e-6) << "the axis points the direction's way";

        // At `degrees` from the axis: its cosine along it, its sine across.
        auto expectAtAngle = [&](const Vec& p, double degrees, const std::string& what) {
            const double along = dot(p, axis);
            const Vec across = minus(p, {axis[0] * along, axis[1] * along, axis[2] * along});
            EXPECT_NEAR(along / length(p), std::cos(degrees * pi / 180), 1e-5) << what;
            EXPECT_NEAR(length(across) / length(p), std::sin(degrees * pi / 180), 1e-5) << what;
        };
        int end = 0;
        // The axis.
        EXPECT_EQ(vec(lines.ends[end]), (Vec{0, 0, 0}));
        const Vec tip = vec(lines.ends[end + 1]);
        EXPECT_NEAR(length(tip), reach, 1e-5);
        expectAtAngle(tip, 0, "the axis");
        end += 2;
        // The side, from the light out, a turn by the number of sides apart.
        for (int k = 0; k < spotConeSides; ++k, end += 2) {
            EXPECT_EQ(vec(lines.ends[end]), (Vec{0, 0, 0})) << "side " << k;
            const Vec out = vec(lines.ends[end + 1]);
            EXPECT_NEAR(length(out), reach, 1e-5) << "side " << k;
            expectAtAngle(out, c.cutoff, "side " + std::to_string(k));
            const Vec across = minus(out, {axis[0] * dot(out, axis), axis[1] * dot(out, axis),
                                           axis[2] * dot(out, axis)});
            if (k > 0 && c.cutoff > 0) {
                const Vec before = vec(lines.ends[end - 1]);
                const Vec beforeAcross =
                    minus(before, {axis[0] * dot(before, axis), axis[1] * dot(before, axis),
                                   axis[2] * dot(before, axis)});
                const double apart = std::acos(
                    std::clamp(dot(across, beforeAcross) / (length(across) * length(beforeAcross)),
                               -1.0, 1.0));
                EXPECT_NEAR(apart * 180 / pi, 360.0 / spotConeSides, 0.01) << "side " << k;
            }
        }
        // The ring, closed, through the sides' far ends.
        for (int k = 0; k < spotRingSegments; ++k, end += 2) {
            const Vec from = vec(lines.ends[end]);
            const Vec to = vec(lines.ends[end + 1]);
            EXPECT_NEAR(length(from), reach, 1e-5) << "ring " << k;
            expectAtAngle(to, c.cutoff, "ring " + std::to_string(k));
            const Vec next =
                vec(lines.ends[k + 1 < spotRingSegments ? end + 2 : 2 + 2 * spotConeSides]);
            EXPECT_NEAR(length(minus(to, next)), 0, 1e-5) << "ring " << k << " is not closed";
        }
        EXPECT_EQ(end, spotLineEndCount);
        EXPECT_NEAR(length(minus(vec(lines.ends[2 + 2 * spotConeSides]), vec(lines.ends[3]))), 0,
                    1e-5)
            << "the ring starts at the first side's end";

        // As a renderer draws them: each end's normal the axis, the lines
        // over the vertices in order, of no polygon.
        const Mesh mesh = spotLinesMesh(lines);
        ASSERT_EQ(mesh.lines.size(), static_cast<size_t>(spotLineEndCount));
        EXPECT_TRUE(mesh.edges.empty());
        for (int k = 0; k < spotLineEndCount; ++k) {
            const MeshVertex& v = mesh.vertices.at(mesh.lines[k]);
            EXPECT_EQ(mesh.lines[k], static_cast<uint32_t>(k));
            EXPECT_EQ(vec(v.position), vec(lines.ends[k]));
            EXPECT_EQ(vec(v.normal), axis);
        }
    }
}

// Each side once, as the page draws a mesh's lines: a side two polygons
// share, drawn the other way round the second time, is kept where it was
// first drawn, its ends in that order; nothing else moves.
TEST(LineSides, KeepEachSideAtItsFirstDrawing) {
    const struct {
        const char* name;
        std::vector<uint32_t> lines, kept;
    } cases[] = {
        {"nothing", {}, {}},
        {"a loop, no side twice", {0, 1, 1, 2, 2, 0}, {0, 1, 1, 2, 2, 0}},
        {"two triangles sharing a side, the second the other way round",
         {0, 1, 1, 2, 2, 0, 2, 1, 1, 3, 3, 2},
         {0, 1, 1, 2, 2, 0, 1, 3, 3, 2}},
        {"a side twice the same way round", {3, 5, 5, 3, 3, 5}, {3, 5}},
        {"a strip's repeated vertex: a line of one point", {4, 4, 4, 4, 4, 2}, {4, 4, 4, 2}},
        {"indices past 16 bits, and the vertex of index 0", {70000, 0, 0, 70000, 65536, 0},
         {70000, 0, 65536, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eachSideOnce(c.lines), c.kept) << c.name;
    }
}

// On the scene's meshes: every side of the mesh's lines, once, in the order
// of its first drawing. The cap's meridian n is made apart from meridian 0,
// so the seam's sides are two: (n + 1)(n - 1) meridian sides, n n along the
// rows and n + 1 from the top, of 4 n (n - 1) + 3 n drawn.
TEST(LineSides, HoldEverySideOfTheSceneOnce) {
    std::vector<std::pair<std::string, Mesh>> meshes;
    for (const int n : {3, 6, 17, 40}) {
        meshes.emplace_back("cap " + std::to_string(n), capMeshInCacheOrder(n));
    }
    meshes.emplace_back("floor", floorMesh());
    meshes.emplace_back("cone", solidConeMesh(0.75, 2.0, 8, 8));
    meshes.emplace_back("sphere", solidSphereMesh(0.5, 10, 10));
    meshes.emplace_back("wire sphere", wireSphereMesh(0.1, 8, 8));
    auto sideOf = [](uint32_t a, uint32_t b) {
        return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    };
    for (const auto& [name, mesh] : meshes) {
        const std::vector<uint32_t> kept = eachSideOnce(mesh.lines);
        std::vector<uint32_t> firstDrawings;
        std::set<std::pair<uint32_t, uint32_t>> sides;
        for (size_t k = 0; k + 1 < mesh.lines.size(); k += 2) {
            if (sides.insert(sideOf(mesh.lines[k], mesh.lines[k + 1])).second) {
                firstDrawings.push_back(mesh.lines[k]);
                firstDrawings.push_back(mesh.lines[k + 1]);
            }
        }
        EXPECT_EQ(kept, firstDrawings) << name;
        if (name.rfind("cap ", 0) == 0) {
            const size_t n = std::stoul(name.substr(4));
            EXPECT_EQ(mesh.lines.size() / 2, 4 * n * (n - 1) + 3 * n) << name;
            EXPECT_EQ(kept.size() / 2, (n + 1) * (n - 1) + n * n + n + 1) << name;
        }
    }
    // The wire sphere's lines are each drawn once already.
    EXPECT_EQ(eachSideOnce(meshes.back().second.lines), meshes.back().second.lines);
}

// The scene's objects as meshes. The cone and the spheres follow the
// toolkit's own tessellation as it sends it to GL: the same vertex arrays in
// the same order, drawn as the same primitives.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "mesh/cap_formula.h"
#include "mesh/mesh.h"
#include "mesh/primitives.h"
#include "mesh/spot_lines.h"

namespace {

void addVertex(Mesh& mesh, double x, double y, double z, double nx, double ny, double nz) {
    mesh.vertices.push_back(
        {{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
         {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)}});
}

// The toolkit works in single precision: a table of the sines and cosines of
// k steps of one turn (or half a turn) by n, each the float sine of the float
// step times k. Its points sit a float's rounding off the circle, and the
// faces that GL sees edge-on cull or not by that rounding: these are its very
// numbers, not the exact ones.
struct CircleTable {
    std::vector<float> sine, cosine;
};

CircleTable circleTable(int n, bool halfTurn) {
    constexpr double pi = 3.14159265358979323846;
    const float step = (halfTurn ? 1.0F : 2.0F) * static_cast<float>(pi) / static_cast<float>(n);
    CircleTable table;
    for (int k = 0; k <= n; ++k) {
        const float angle = step * static_cast<float>(k);
        table.sine.push_back(std::sin(angle));
        table.cosine.push_back(std::cos(angle));
    }
    return table;
}

// One strip around a band: the pairs (first + k, second + k) for every
// slice k, then the first pair again to close it.
VertexIndices bandStrip(uint32_t first, uint32_t second, int slices) {
    VertexIndices strip;
    for (int k = 0; k <= slices; ++k) {
        const auto slice = static_cast<uint32_t>(k % slices);
        strip.push_back(first + slice);
        strip.push_back(second + slice);
    }
    return strip;
}

// As bandStrip, with every second vertex the same one (a pole or a centre):
// the strip's every other triangle has no area.
VertexIndices poleStrip(uint32_t ring, uint32_t pole, bool poleFirst, int slices) {
    VertexIndices strip;
    for (int k = 0; k <= slices; ++k) {
        const uint32_t onRing = ring + static_cast<uint32_t>(k % slices);
        strip.push_back(poleFirst ? pole : onRing);
        strip.push_back(poleFirst ? onRing : pole);
    }
    return strip;
}

// The sphere's vertices, shared by the solid and the wire one: the pole on
// +z, then stacks - 1 rings from +z down, slices vertices each, then the pole
// on -z. The toolkit goes round each ring clockwise seen from +z (slice k at
// -k / slices of a turn from +x). Every normal is the unit direction from
// the centre.
void addSphereVertices(Mesh& mesh, double radius, int slices, int stacks) {
    const CircleTable around = circleTable(slices, false);
    const CircleTable down = circleTable(stacks, true);
    const auto r = static_cast<float>(radius);
    addVertex(mesh, 0, 0, r, 0, 0, 1);
    for (int i = 1; i < stacks; ++i) {
        for (int k = 0; k < slices; ++k) {
            const float nx = around.cosine[k] * down.sine[i];
            const float ny = -around.sine[k] * down.sine[i];
            const float nz = down.cosine[i];
            addVertex(mesh, nx * r, ny * r, nz * r, nx, ny, nz);
        }
    }
    addVertex(mesh, 0, 0, -r, 0, 0, -1);
}

uint32_t ringStart(int ring, int slices) {  // ring 1 follows the top pole
    return 1 + static_cast<uint32_t>((ring - 1) * slices);
}

}  // namespace

// Seen from above, the corners run counter-clockwise: the front face is the
// upper side.
Mesh floorMesh(bool withEdgeList) {
    Mesh mesh;
    mesh.withEdgeList = withEdgeList;
    addVertex(mesh, -4, 0, 4, 0, 1, 0);
    addVertex(mesh, 4, 0, 4, 0, 1, 0);
    addVertex(mesh, 4, 0, -4, 0, 1, 0);
    addVertex(mesh, -4, 0, -4, 0, 1, 0);
    addQuads(mesh, {0, 1, 2, 3});
    return mesh;
}

// Along +z from the base at z = 0 to the tip at z = height. The base is a
// centre and a ring facing -z; the side is stacks + 1 rings, the last one
// slices copies of the tip, all with the side's slant normal. One strip for
// the base, then one strip per stack.
Mesh solidConeMesh(double base, double height, int slices, int stacks, bool withEdgeList) {
    if (slices < 1 || stacks < 1) {
        return {};  // the toolkit draws nothing
    }
    const CircleTable around = circleTable(slices, false);
    const auto b = static_cast<float>(base);
    const auto h = static_cast<float>(height);
    Mesh mesh;
    mesh.withEdgeList = withEdgeList;
    addVertex(mesh, 0, 0, 0, 0, 0, -1);
    for (int k = 0; k < slices; ++k) {
        addVertex(mesh, around.cosine[k] * b, -around.sine[k] * b, 0, 0, 0, -1);
    }
    const float slant = std::sqrt(h * h + b * b);
    const float outward = h / slant;
    const float upward = b / slant;
    const float rise = h / static_cast<float>(stacks);
    const float narrowing = b / static_cast<float>(stacks);
    for (int i = 0; i <= stacks; ++i) {
        const float radius = b - narrowing * static_cast<float>(i);
        const float z = rise * static_cast<float>(i);
        for (int k = 0; k < slices; ++k) {
            addVertex(mesh, around.cosine[k] * radius, -around.sine[k] * radius, z,
                      around.cosine[k] * outward, -around.sine[k] * outward, upward);
        }
    }

    addTriangleStrip(mesh, poleStrip(1, 0, true, slices));
    const auto side = static_cast<uint32_t>(1 + slices);
    for (int i = 0; i < stacks; ++i) {
        const uint32_t ring = side + static_cast<uint32_t>(i * slices);
        addTriangleStrip(mesh, bandStrip(ring, ring + static_cast<uint32_t>(slices), slices));
    }
    return mesh;
}

// One strip per stack from the +z pole down: each pairs a vertex of the
// lower ring with the one above it.
Mesh solidSphereMesh(double radius, int slices, int stacks, bool withEdgeList) {
    if (slices < 1 || stacks < 2) {
        return {};  // the toolkit draws nothing
    }
    Mesh mesh;
    mesh.withEdgeList = withEdgeList;
    addSphereVertices(mesh, radius, slices, stacks);
    const auto bottom = static_cast<uint32_t>(mesh.vertices.size() - 1);
    addTriangleStrip(mesh, poleStrip(ringStart(1, slices), 0, false, slices));
    for (int i = 1; i + 1 < stacks; ++i) {
        addTriangleStrip(mesh, bandStrip(ringStart(i + 1, slices), ringStart(i, slices), slices));
    }
    addTriangleStrip(mesh, poleStrip(ringStart(stacks - 1, slices), bottom, true, slices));
    return mesh;
}

// Lines only: a meridian from pole to pole for each slice, then a loop for
// each ring.
Mesh wireSphereMesh(double radius, int slices, int stacks) {
    if (slices < 1 || stacks < 2) {
        return {};  // the toolkit draws nothing
    }
    Mesh mesh;
    addSphereVertices(mesh, radius, slices, stacks);
    const auto bottom = static_cast<uint32_t>(mesh.vertices.size() - 1);
    for (int k = 0; k < slices; ++k) {
        VertexIndices meridian = {0};
        for (int i = 1; i < stacks; ++i) {
            meridian.push_back(ringStart(i, slices) + static_cast<uint32_t>(k));
        }
        meridian.push_back(bottom);
        addLineStrip(mesh, meridian);
    }
    for (int i = 1; i < stacks; ++i) {
        VertexIndices ring;
        for (int k = 0; k < slices; ++k) {
            ring.push_back(ringStart(i, slices) + static_cast<uint32_t>(k));
        }
        addLineLoop(mesh, ring);
    }
    return mesh;
}

// As drawMushroomCap draws it, before its move into place: n quad strips,
// strip i between meridians i and i + 1 from the rim up to row n - 1, then a
// fan from the top round row n - 1, closed by meridian n. The vertices are
// meridian i's rows 0 to n - 1 for i = 0 to n (meridian n computed, as drawn,
// not copied from meridian 0), then the top.
Mesh capMesh(int resolution, bool withEdgeList) {
    const int n = resolution;
    if (n < 1) {
        return {};  // the scene keeps the resolution at 3 or more
    }
    // Each array made its final size at once: a fine cap's arrays are the
    // largest the program builds, and growing them by doubling would take
    // up to twice that, for nothing, at the moment memory is shortest.
    const auto count = static_cast<size_t>(n);
    Mesh mesh;
    mesh.withEdgeList = withEdgeList;
    mesh.vertices.reserve((count + 1) * count + 1);
    // n strips of n - 1 quads, two triangles each with four of their sides
    // drawn in wireframe; a fan of n triangles with all three. In the edge
    // list a quad's triangles reach three corners each, a fan's three.
    mesh.triangles.reserve(count * (count - 1) * 6 + count * 3);
    mesh.lines.reserve(count * (count - 1) * 8 + count * 6);
    if (withEdgeList) {
        mesh.edges.reserve(mesh.lines.capacity());
        mesh.edgeVertices.reserve(count * (count - 1) * 6 + count * 3);
    }
    for (int i = 0; i <= n; ++i) {
        const CapAngle longitude = capLongitude(i, n);
        for (int j = 0; j < n; ++j) {
            const CapPoint p = capPointAt(longitude, capLatitude(j, n));
            const CapNormal normal = capNormalAt(p);
            addVertex(mesh, p.x, p.y, p.z, normal.x, normal.y, normal.z);
        }
    }
    const CapPoint top = capPoint(0, n, n);
    const CapNormal topNormal = capNormalAt(top);
    addVertex(mesh, top.x, top.y, top.z, topNormal.x, topNormal.y, topNormal.z);

    auto at = [n](int i, int j) { return static_cast<uint32_t>(i * n + j); };
    for (int i = 0; i < n; ++i) {
        VertexIndices strip;
        for (int j = 0; j < n; ++j) {
            strip.push_back(at(i, j));
            strip.push_back(at(i + 1, j));
        }
        addQuadStrip(mesh, strip);
    }
    VertexIndices fan = {static_cast<uint32_t>(mesh.vertices.size() - 1)};
    for (int i = 0; i <= n; ++i) {
        fan.push_back(at(i, n - 1));
    }
    addTriangleFan(mesh, fan);
    return mesh;
}

// A GPU lights each vertex once for as long as its post-transform cache
// still holds it. Mesa's is direct-mapped, 256 entries keyed by the index
// mod 256 and cleared every 1,023 indices: the cap numbered meridian by
// meridian puts a quad's two sides n indices apart, where they collide at
// any n a multiple of 256, and a strip is long gone when the next one
// needs its shared side. Bands of capCacheBand strips, drawn row by row,
// reuse each row before it leaves the cache, and numbering the vertices as
// the triangles first use them keeps a row's neighbours in different slots.
// The fan comes last, as before. Only the order changes: the same
// triangles, corner for corner (the provoking one still last), and the same
// edge list in the same order, which does not read the vertices.
Mesh capMeshInCacheOrder(int resolution, bool withEdgeList) {
    Mesh drawn = capMesh(resolution, withEdgeList);
    const int n = resolution;
    if (n < 2) {
        return drawn;
    }
    const size_t perStrip = 2 * static_cast<size_t>(n - 1);  // triangles in a strip
    const size_t strips = static_cast<size_t>(n) * perStrip;
    std::vector<size_t> order;  // triangles, in the order to draw them
    order.reserve(drawn.triangles.size() / 3);
    for (int band = 0; band < n; band += capCacheBand) {
        for (int row = 0; row + 1 < n; ++row) {
            for (int strip = band; strip < std::min(band + capCacheBand, n); ++strip) {
                const size_t first = static_cast<size_t>(strip) * perStrip + 2 * row;
                order.push_back(first);
                order.push_back(first + 1);
            }
        }
    }
    for (size_t t = strips; t < drawn.triangles.size() / 3; ++t) {
        order.push_back(t);
    }

    constexpr uint32_t unnumbered = UINT32_MAX;
    std::vector<uint32_t> renumbered(drawn.vertices.size(), unnumbered);
    Mesh mesh;
    mesh.vertices.reserve(drawn.vertices.size());
    mesh.triangles.reserve(drawn.triangles.size());
    for (const size_t t : order) {
        for (size_t corner = 0; corner < 3; ++corner) {
            const uint32_t v = drawn.triangles[3 * t + corner];
            if (renumbered[v] == unnumbered) {
                renumbered[v] = static_cast<uint32_t>(mesh.vertices.size());
                mesh.vertices.push_back(drawn.vertices[v]);
            }
            mesh.triangles.push_back(renumbered[v]);
        }
    }
    // A vertex no triangle uses (none at any resolution the scene allows)
    // is kept, after the rest.
    for (size_t v = 0; v < drawn.vertices.size(); ++v) {
        if (renumbered[v] == unnumbered) {
            mesh.vertices.push_back(drawn.vertices[v]);
        }
    }
    mesh.lines.reserve(drawn.lines.size());
    // The lines by the same bands: a quad's four sides (or its triangles'
    // three each, the diagonal hidden: four) come together, then the fan's.
    constexpr size_t sidesPerQuad = 4;
    for (const size_t t : order) {
        if (t < strips && t % 2 == 1) {
            continue;  // the quad's second triangle: its sides came with the first
        }
        const size_t first = t < strips ? (t / 2) * sidesPerQuad * 2
                                        : strips / 2 * sidesPerQuad * 2 + (t - strips) * 3 * 2;
        const size_t count = t < strips ? sidesPerQuad * 2 : 3 * 2;
        for (size_t k = first; k < first + count; ++k) {
            mesh.lines.push_back(renumbered[drawn.lines[k]]);
        }
    }
    mesh.withEdgeList = withEdgeList;
    mesh.edgeVertices = std::move(drawn.edgeVertices);
    mesh.edges = std::move(drawn.edges);
    return mesh;
}

// On the heap, as every mesh here: for the buffers made at the start.
Mesh spotLinesMesh(const SpotLines& lines) {
    Mesh mesh;
    mesh.vertices.resize(spotLineEndCount);
    spotLineVertices(lines, mesh.vertices.data());
    for (int k = 0; k < spotLineEndCount; ++k) {
        mesh.lines.push_back(static_cast<uint32_t>(k));
    }
    return mesh;
}

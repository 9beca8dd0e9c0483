// The meshes go to GL once, at start; the cap's again when its resolution
// changes. This is the only place vantrel-core allocates: the mesh module
// builds its arrays on the heap, and they go once GL holds a copy.
#include <cstddef>
#include <cstdio>

#include "core/renderer.h"
#include "mesh/line_sides.h"
#include "mesh/spot_lines.h"
#include "scene/layout.h"
#include "scene/scene_state.h"

// The vertex attributes as the vertex stage numbers them.
enum Attribute : GLuint { position, normal, provokingPosition, provokingNormal, faceNormal };

static void pointAttribute(Attribute attribute, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// The mesh's own vertices, with `indices` as the array object's index
// buffer: the triangles', or the lines'. Each vertex is its own provoking
// vertex: a line of no polygon (a marker's), flat, takes its second end's
// colour, which that end gives lit where it is. There is no face normal:
// the vertex stage reads the value GL gives a disabled attribute, which
// says "of no polygon" (makeGlObjects), and culls nothing.
static void makeVertexArray(GLuint& array, GLuint vertexBuffer, GLuint indices) {
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        constexpr GLsizei stride = sizeof(MeshVertex);
        pointAttribute(position, stride, offsetof(MeshVertex, position));
        pointAttribute(normal, stride, offsetof(MeshVertex, normal));
        pointAttribute(provokingPosition, stride, offsetof(MeshVertex, position));
        pointAttribute(provokingNormal, stride, offsetof(MeshVertex, normal));
        // The array object keeps the index buffer bound with it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    }
}

static void makeBuffers(MeshBuffers& b) {
    glGenBuffers(1, &b.vertexBuffer);
    glGenBuffers(1, &b.indexBuffer);
    glGenBuffers(1, &b.lineIndexBuffer);
    makeVertexArray(b.triangleArray, b.vertexBuffer, b.indexBuffer);
    makeVertexArray(b.lineArray, b.vertexBuffer, b.lineIndexBuffer);
    glGenVertexArrays(1, &b.edgeArray);
    glGenBuffers(1, &b.edgeBuffer);
    glGenBuffers(1, &b.edgeIndexBuffer);
    glBindVertexArray(b.edgeArray);
    {
        glBindBuffer(GL_ARRAY_BUFFER, b.edgeBuffer);
        constexpr GLsizei stride = sizeof(EdgeVertex);
        pointAttribute(position, stride, offsetof(EdgeVertex, position));
        pointAttribute(normal, stride, offsetof(EdgeVertex, normal));
        pointAttribute(provokingPosition, stride, offsetof(EdgeVertex, provokingPosition));
        pointAttribute(provokingNormal, stride, offsetof(EdgeVertex, provokingNormal));
        // Three numbers an edge vertex: GL makes the fourth 1, "of a polygon".
        pointAttribute(faceNormal, stride, offsetof(EdgeVertex, faceNormal));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.edgeIndexBuffer);
    }
    glBindVertexArray(0);
}

template <typename T>
static void fill(GLenum target, GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 GL_STATIC_DRAW);
}

// The mesh's edge list into the buffers, or, from a mesh made without one,
// nothing: GL gives back what they held.
static void fillEdgeList(MeshBuffers& b, const Mesh& mesh) {
    // The index buffer belongs to the array object: bind that first.
    glBindVertexArray(b.edgeArray);
    fill(GL_ARRAY_BUFFER, b.edgeBuffer, mesh.edgeVertices);
    fill(GL_ELEMENT_ARRAY_BUFFER, b.edgeIndexBuffer, mesh.edges);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    b.edgeVertexCount = static_cast<GLsizei>(mesh.edgeVertices.size());
    b.edgeIndexCount = static_cast<GLsizei>(mesh.edges.size());
    b.hasEdgeList = mesh.withEdgeList;
}

void fillMeshBuffers(MeshBuffers& b, const Mesh& mesh) {
    if (b.triangleArray == 0) {
        makeBuffers(b);
    }
    glBindVertexArray(b.triangleArray);
    fill(GL_ARRAY_BUFFER, b.vertexBuffer, mesh.vertices);
    fill(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer, mesh.triangles);
    glBindVertexArray(b.lineArray);
    // On the page a shared side is drawn once (platform/gl.h says why).
    const std::vector<uint32_t> once =
        coreDrawsSharedSidesOnce ? eachSideOnce(mesh.lines) : std::vector<uint32_t>{};
    const std::vector<uint32_t>& lines = coreDrawsSharedSidesOnce ? once : mesh.lines;
    fill(GL_ELEMENT_ARRAY_BUFFER, b.lineIndexBuffer, lines);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    fillEdgeList(b, mesh);
    b.vertexCount = static_cast<GLsizei>(mesh.vertices.size());
    b.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    b.lineIndexCount = static_cast<GLsizei>(lines.size());
}

void deleteMeshBuffers(MeshBuffers& b) {
    const GLuint arrays[] = {b.triangleArray, b.lineArray, b.edgeArray};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {b.vertexBuffer, b.indexBuffer, b.lineIndexBuffer, b.edgeBuffer,
                              b.edgeIndexBuffer};
    glDeleteBuffers(5, buffers);
    b = MeshBuffers{};
}

void uploadMesh(CoreObject object, const Mesh& mesh) {
    fillMeshBuffers(coreRenderer.meshes[static_cast<int>(object)], mesh);
    ++coreRenderer.uploads[static_cast<int>(object)];
}

Mesh meshOf(CoreObject object, int capResolution, bool withEdgeList) {
    switch (object) {
        case CoreObject::floor: return floorMesh(withEdgeList);
        case CoreObject::cone:
            return solidConeMesh(coneBase, coneHeight, coneSlices, coneStacks, withEdgeList);
        case CoreObject::cap: return capMeshInCacheOrder(capResolution, withEdgeList);
        case CoreObject::figurePart:
            return solidSphereMesh(figureSphereRadius, figureSlices, figureStacks, withEdgeList);
        case CoreObject::marker: return wireSphereMesh(markerRadius, markerSlices, markerStacks);
    }
    return {};
}

bool drawsEdgeLists(const CoreProgramKey& key) {
    return !linesOverSharedVertices(key);
}

// The lab's state draws the edge lists: the cap's new mesh comes with one.
static bool labDrawsEdgeLists() {
    return drawsEdgeLists(coreProgramKeyOf(coreRenderer.lab, false, false));
}

void uploadCapIfResolutionChanged() {
    if (coreRenderer.capResolution != scene.capResolution) {
        uploadMesh(CoreObject::cap,
                   meshOf(CoreObject::cap, scene.capResolution, labDrawsEdgeLists()));
        coreRenderer.capResolution = scene.capResolution;
    }
}

// The objects whose polygons' edges wireframe draws: the markers' lines
// belong to no polygon.
static constexpr CoreObject solidObjects[] = {CoreObject::floor, CoreObject::cone,
                                              CoreObject::cap, CoreObject::figurePart};

void makeEdgeListsWhereMissing() {
    for (const CoreObject object : solidObjects) {
        MeshBuffers& b = coreRenderer.meshes[static_cast<int>(object)];
        if (!b.hasEdgeList) {
            // The cap's edge list is the same in GL's order and in the
            // cache's, which takes longer to make.
            const Mesh mesh = object == CoreObject::cap
                                  ? capMesh(coreRenderer.capResolution, true)
                                  : meshOf(object, 0, true);
            fillEdgeList(b, mesh);
            ++coreRenderer.edgeListUploads[static_cast<int>(object)];
        }
    }
}

// The programs, every mesh's buffers and the state that stays put, made in
// the context current, which holds none of them yet.
static bool makeGlObjects(char* complaint, int complaintSize) {
    // The programs of the lab's state, per vertex and per pixel: shaders
    // that do not build show here, before any frame.
    for (const bool perPixel : {false, true}) {
        LabState lab = coreRenderer.lab;
        lab.perPixel = perPixel;
        if (coreProgramFor(coreProgramKeyOf(lab, false, false)) == nullptr) {
            snprintf(complaint, static_cast<size_t>(complaintSize), "%s", coreRenderer.complaint);
            return false;
        }
    }
    for (CoreObject object :
         {CoreObject::floor, CoreObject::cone, CoreObject::figurePart, CoreObject::marker}) {
        uploadMesh(object, meshOf(object, 0));
    }
    // Each light's spotlight lines, their buffers' size: made for no cutoff
    // GL has, so that the first frame to draw the spotlight makes its own.
    const float down[3] = {0, -1, 0};
    for (int i = 0; i < labLightCount; ++i) {
        fillMeshBuffers(coreRenderer.spotLines[i],
                        spotLinesMesh(spotLines(90, down, spotLineLength)));
        coreRenderer.spotLinesMadeFor[i][0] = -1;
    }
    coreRenderer.capResolution = 0;  // none yet: the cap goes up now
    uploadCapIfResolutionChanged();
    // A line drawn over a mesh's own vertices has no face normal: the value
    // GL gives the attribute there, its fourth number 0, says so. The edge
    // lists' face normals come with a fourth number of 1.
    glVertexAttrib4f(faceNormal, 0, 0, 0, 0);

    // What stays put for the whole run: the depth test, and back faces as
    // the ones culled whenever culling is on.
    glEnable(GL_DEPTH_TEST);
    glCullFace(GL_BACK);
    return true;
}

bool startCoreRenderer(char* complaint, int complaintSize) {
    // A new context holds none of the buffers of an earlier one.
    coreRenderer = CoreRenderer{};
    coreRenderer.shaders[0] = coreShaders(false);
    coreRenderer.shaders[1] = coreShaders(true);
    coreRenderer.lab = labStart();
    return makeGlObjects(complaint, complaintSize);
}

bool restartCoreRenderer(char* complaint, int complaintSize) {
    // The lost context's objects went with it: their names mean nothing in
    // the new one, and are not deleted. What was drawn stays: the lab, the
    // size, and how often each mesh went to GL.
    const CoreRenderer before = coreRenderer;
    coreRenderer = CoreRenderer{};
    coreRenderer.shaders[0] = before.shaders[0];
    coreRenderer.shaders[1] = before.shaders[1];
    coreRenderer.lab = before.lab;
    for (int object = 0; object < coreObjectCount; ++object) {
        coreRenderer.uploads[object] = before.uploads[object];
        coreRenderer.edgeListUploads[object] = before.edgeListUploads[object];
    }
    const bool made = makeGlObjects(complaint, complaintSize);
    handleCoreResize(before.width, before.height);
    return made;
}

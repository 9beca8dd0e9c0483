// vantrel-core's renderer: the scene from vertex buffers and one shader
// program in an OpenGL 3.3 core context. The meshes are built on the CPU
// and uploaded once; every frame reads the scene state and sets the
// uniforms from it; nothing is allocated per frame.
#pragma once

#include "core/shaders.h"
#include "lab/explain.h"
#include "lab/state.h"
#include "mesh/mesh.h"
#include "platform/gl.h"

// The objects the renderer keeps buffers for.
enum class CoreObject { floor, cone, cap, figurePart, marker };
constexpr int coreObjectCount = 5;

// One mesh in GL: the filled triangles and the wireframe's edges, each with
// its vertex array object.
struct MeshBuffers {
    GLuint triangleArray, vertexBuffer, indexBuffer;
    GLsizei indexCount;
    GLuint edgeArray, edgeBuffer;
    GLsizei edgeVertexCount;
};

struct CoreRenderer {
    GLuint program;  // lit per vertex
    CoreUniforms uniforms;
    GLuint perPixelProgram;  // lit per pixel
    CoreUniforms perPixelUniforms;
    // What every frame draws: the lab's start, which mirrors the scene's,
    // unless set otherwise; the keys' switches reach it at every frame.
    LabState lab;
    MeshBuffers meshes[coreObjectCount];
    int capResolution;              // the resolution the cap's buffers hold
    long uploads[coreObjectCount];  // how often each object's mesh was uploaded
    int width, height;              // the window's, from the last resize
};

extern CoreRenderer coreRenderer;

// Builds the program and uploads every mesh, with the window's core
// context current. False, with what went wrong in `complaint`, if the
// shaders do not build.
bool startCoreRenderer(char* complaint, int complaintSize);
// The same in a context that replaces a lost one (the page's, given back
// by the browser): every GL object made again, the lab's state and the
// window's size kept, so that the next frame draws what the last did.
bool restartCoreRenderer(char* complaint, int complaintSize);

// Uploads an object's mesh into its buffers (made on the first call),
// replacing what they held. The cap's is uploaded again whenever a frame
// finds the resolution changed.
void uploadMesh(CoreObject object, const Mesh& mesh);
void uploadCapIfResolutionChanged();

// An object's mesh as the renderer builds it, the cap's at `capResolution`.
Mesh meshOf(CoreObject object, int capResolution);
// Buffers of a mesh outside coreRenderer.meshes (the explaining draws'):
// made on the first fill, deleted again, and zero once deleted.
void fillMeshBuffers(MeshBuffers& buffers, const Mesh& mesh);
void deleteMeshBuffers(MeshBuffers& buffers);

// GLUT callbacks: the viewport and lens on resize, and a whole frame.
void handleCoreResize(int width, int height);
void drawCoreFrame();

// How the lab's scene is drawn: as the frame shows it, or as one of the
// draws that explain a pixel (core/explain.h), which differ from the frame
// only in these.
struct CoreFrameDraw {
    // The objects' buffers: coreRenderer.meshes, or one object's mesh with
    // each triangle's corners turned, each edge's ends swapped.
    const MeshBuffers* meshes;
    // Each point, line and triangle in its provoking vertex's colour, as
    // flat shading has it, however the lab shades.
    bool provokingColorOnly;
    // Called before each object is drawn (each marker, the figure once for
    // all its parts), with the renderer's program in use.
    void (*beforeObject)(LabHit object, void* context);
    void* context;
};

// The lab's state as the last frame took it (coreRenderer.lab), drawn into
// the framebuffer bound, cleared first; the one drawing code of every
// frame and every explaining draw.
void drawCoreScene(const CoreFrameDraw& draw);

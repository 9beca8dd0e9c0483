// vantrel-core's renderer: the scene from vertex buffers and one shader
// program in an OpenGL 3.3 core context. The meshes are built on the CPU
// and uploaded once; every frame reads the scene state and sets the
// uniforms from it; nothing is allocated per frame.
#pragma once

#include <glm/glm.hpp>

#include "core/shaders.h"
#include "glsl/float_target.h"
#include "lab/explain.h"
#include "lab/state.h"
#include "mesh/mesh.h"
#include "platform/gl.h"
#include "scene/layout.h"

// The objects the renderer keeps buffers for.
enum class CoreObject { floor, cone, cap, figurePart, marker };
constexpr int coreObjectCount = 5;

// One mesh in GL: the filled triangles, the lines over the same vertices,
// and the wireframe's edge list, each with its vertex array object. The
// edge list's buffers hold nothing until a state draws from them
// (hasEdgeList).
struct MeshBuffers {
    GLuint triangleArray, vertexBuffer, indexBuffer;
    GLsizei vertexCount;
    GLsizei indexCount;
    GLuint lineArray, lineIndexBuffer;
    GLsizei lineIndexCount;
    GLuint edgeArray, edgeBuffer, edgeIndexBuffer;
    GLsizei edgeVertexCount;  // the polygons' corners
    GLsizei edgeIndexCount;   // the edges' ends, 2 a line
    bool hasEdgeList;
};

// A program made for one state of the switches, and where its uniforms are.
struct CoreProgram {
    uint32_t key;  // packedKey
    GLuint program;
    CoreUniforms uniforms;
    long lastUse;  // the renderer's count of uses when it was last used
};
// States a learner goes back and forth between, and those one key away,
// fit many times over.
constexpr int coreProgramSlots = 64;

// Kept for explaining a pixel, so that a click makes nothing it made
// before: the float target, the frame's size, and the row GL gathers the
// pixel's numbers into; and, of each mesh small enough to be drawn whole,
// its copies with each triangle's corners turned once and twice (each
// line's ends swapped), made from the buffers in `turnedFrom`, as the
// renderer's `uploads` count stood in `turnedAt`, with the box that holds
// the mesh.
struct CoreExplaining {
    FloatTarget target, row;
    MeshBuffers turned[2][coreObjectCount];
    MeshBuffers turnedFrom[coreObjectCount];
    long turnedAt[coreObjectCount];
    float boxes[coreObjectCount][2][3];  // each mesh's lowest and highest x, y, z
    // Whether a pixel has been explained: then clicks come, and the work of
    // a state's first click is done ahead (buildProgramsAhead,
    // explainAhead); before, none of it is, for a program that is never
    // clicked (the desktop's) or a learner who does not click.
    bool clicked;
    // The state explained last, by a click or ahead, if any: its switches
    // (packedKey), wireframe or not, and whether every mesh was drawn whole.
    bool explainedAhead;
    uint32_t explainedAheadFor;
};

struct CoreRenderer {
    // What the programs are built from, per vertex and per pixel: coreShaders
    // unless a test gave others (useCoreShaders).
    LightingShaders shaders[2];
    CoreProgram programs[coreProgramSlots];
    int programCount;
    long programUses, programsBuilt;
    const CoreProgram* current;  // the program of the draw under way
    char complaint[4096];        // why the last program that failed did not build
    // What every frame draws: the lab's start, which mirrors the scene's,
    // unless set otherwise; the keys' switches reach it at every frame.
    LabState lab;
    MeshBuffers meshes[coreObjectCount];
    // Each light's spotlight axis and cone (mesh/spot_lines.h), made by
    // the first frame that draws them and again only by a frame that finds
    // the light's cutoff or direction changed since (each time counted).
    MeshBuffers spotLines[labLightCount];
    float spotLinesMadeFor[labLightCount][4];  // the cutoff, then the direction
    long spotLineUploads;
    int capResolution;              // the resolution the cap's buffers hold
    long uploads[coreObjectCount];  // how often each object's mesh was uploaded
    // How often each object's edge list was made on its own, for a state
    // that draws it (makeEdgeListsWhereMissing).
    long edgeListUploads[coreObjectCount];
    int width, height;              // the window's, from the last resize
    // What explaining a pixel keeps from one click to the next (core/explain.h).
    CoreExplaining explaining;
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
// replacing what they held, its edge list included: the buffers hold one
// only if the mesh has one. The cap's is uploaded again whenever a frame
// finds the resolution changed, with its edge list if the lab's state
// draws it.
void uploadMesh(CoreObject object, const Mesh& mesh);
void uploadCapIfResolutionChanged();
// Whether a program made for `key` draws the solid objects' edge lists:
// wireframe, flat, culled or two-sided.
bool drawsEdgeLists(const CoreProgramKey& key);
// Each solid object's edge list, made and uploaded if its buffers hold none
// yet. Once made, a list stays until its mesh is uploaded again (the cap's
// at another resolution): going back and forth between wireframe and
// filled, or culled and not, does not make it again.
void makeEdgeListsWhereMissing();

// The program made for `key`, built now if it is not kept yet; null if it
// does not build (coreRenderer.complaint says why).
const CoreProgram* coreProgramFor(const CoreProgramKey& key);
// Builds up to `most` of the programs for the states one key away from the
// lab's that are not kept yet, so that the key does not wait for its
// program, then, once a pixel has been explained, those explaining a pixel
// of the lab's state draws with, so that a click does not; returns how
// many it built.
int buildProgramsAhead(int most);
// A renderer makes its code for a program's draws, into targets of a kind,
// at the first of them (llvmpipe and SwiftShader both): the first click of
// a state would wait for that, after its programs. Explains a pixel at the
// frame's middle (core/explain.h), the answer dropped, once for each state
// of the lab's switches, and says whether it did: only once a pixel has
// been explained, and not for a state a click explained already. The
// programs are best built first (buildProgramsAhead).
bool explainAhead();
// Builds every program from now on from `shaders` (whose texts must stay),
// for one way of lighting; the kept ones go. False if the program for the
// lab's state does not build.
bool useCoreShaders(const LightingShaders& shaders, bool perPixel);

// An object's mesh as the renderer builds it, the cap's at `capResolution`,
// with its edge list if asked for (the markers have none).
Mesh meshOf(CoreObject object, int capResolution, bool withEdgeList = false);
// Buffers of a mesh outside coreRenderer.meshes (the explaining draws'):
// made on the first fill, deleted again, and zero once deleted.
void fillMeshBuffers(MeshBuffers& buffers, const Mesh& mesh);
// Whether the program made for `key` draws wireframe and markers as lines
// over the shared vertices (true) or from the edge list.
bool linesOverSharedVertices(const CoreProgramKey& key);
void deleteMeshBuffers(MeshBuffers& buffers);

// GLUT callbacks: the viewport and lens on resize, and a whole frame.
void handleCoreResize(int width, int height);
void drawCoreFrame();

// How the lab's scene is drawn: as the frame shows it, or as one of the
// draws that explain a pixel (core/explain.h), which differ from the frame
// only in these.
struct CoreFrameDraw {
    // The objects' buffers: coreRenderer.meshes, or in one object's place
    // its primitives near the pixel explained, or its mesh with each
    // triangle's corners turned, each edge's ends swapped.
    const MeshBuffers* meshes;
    // Each point, line and triangle in its provoking vertex's colour, as
    // flat shading has it, however the lab shades.
    bool provokingColorOnly;
    // Called before each object is drawn (each marker, the figure once for
    // all its parts), with the renderer's program in use.
    void (*beforeObject)(LabHit object, void* context);
    void* context;
    // What the fragments give: the colour (no terms), or terms of the
    // equation or the object drawn (lab/explained_terms.h), one a colour
    // buffer of the framebuffer bound, from a program made for explaining:
    // `explainedTermCount` of them, at most coreExplainedTargets per pixel,
    // one per vertex.
    const int* explainedTerms = nullptr;
    int explainedTermCount = 0;
    // The object drawn alone (each marker, the figure's every part), or
    // every object (background). The pixel an explaining draw reads shows
    // the object the numbered draw found there, and that object alone, its
    // nearest fragment winning the depth test as in the whole scene, gives
    // the same fragment for a fraction of the scene's vertices.
    LabHit only = LabHit::background;
    // Objects not drawn, by their LabHit (null: none), where an explaining
    // draw knows that they cover nothing of the pixel.
    const bool* leftOut = nullptr;
    // The program to draw with, made for the draw's key: null for the
    // renderer's own (an exercise's check draws with a learner's equation).
    const CoreProgram* program = nullptr;
};

// Where the lab's frame draws an object (the markers aside): the
// model-view matrices of its draws, one but the figure's, one a part, of
// which it returns the count. The lens is projectionMatrix's for the
// window.
int corePlacesOf(LabHit object, glm::mat4 (&modelViews)[figurePartCount]);

// The lab's state as the last frame took it (coreRenderer.lab), drawn into
// the framebuffer bound, cleared first; the one drawing code of every
// frame and every explaining draw.
void drawCoreScene(const CoreFrameDraw& draw);

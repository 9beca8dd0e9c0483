// vantrel-core against vantrel, frame by frame: the same scene state drawn
// by fixed-function GL in one window and by the core renderer in a core
// context beside it must give the same picture; and core renderers that
// fall into the traps a plain port falls into must not.
#include "platform/gl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/renderer.h"
#include "lab/link.h"
#include "mesh/mesh.h"
#include "render/render.h"
#include "scene/layout.h"
#include "scene/scene_state.h"
#include "support/core_window.h"
#include "support/scene_window.h"
#include "support/states.h"

namespace {

// The two renderers may round a channel differently: by one level, and
// beyond that in at most 0.05% of the pixels.
constexpr int allowedLevels = 1;
constexpr double allowedShare = 0.0005;

class CoreAndVantrel : public SceneWindowTest {
  protected:
    void SetUp() override {
        SceneWindowTest::SetUp();
        std::string why;
        coreWindow = openCoreWindow("Vantrel core", 10, 460, why);
        ASSERT_NE(coreWindow, 0) << why;
        coreWindowNow = coreWindow;
        windowNow = window;
        glutSetWindow(window);
    }
    void TearDown() override {
        if (coreWindow != 0) {
            glutDestroyWindow(coreWindow);
        }
        SceneWindowTest::TearDown();
    }

    // The keys go to vantrel's handlers, in its window: its GL state follows
    // them, and the core renderer reads the same scene. A size goes to both.
    void reach(const State& state) {
        glutSetWindow(window);
        pressState(state, handleKey, handleSpecialKey, resizeBoth);
    }

    // From the state the scene is in to another, without a restart.
    void goFromTo(const State& from, const State& to) {
        std::vector<std::string> keys;
        ASSERT_TRUE(keysFromTo(from, to, keys)) << from.name << " to " << to.name;
        State between;
        between.name = from.name + " to " + to.name;
        between.keys = keys;
        reach(between);
    }

    static void resizeBoth(int width, int height) {
        handleResize(width, height);
        glutSetWindow(coreWindowNow);
        handleCoreResize(width, height);
        glutSetWindow(windowNow);
    }

    Image vantrelFrame() {
        glutSetWindow(window);
        Image image = drawAndReadFrame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return image;
    }

    Image coreFrame() {
        glutSetWindow(coreWindow);
        drawCoreFrame();
        Image image = readBackBuffer();
        EXPECT_EQ(takeDebugMessages().errors, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glutSetWindow(window);
        return image;
    }

    // Pixels beyond the allowed level, and how far the worst is off.
    struct Difference {
        long beyond, any;
        int largest;
        bool sameSize;
    };
    Difference compareFrames() {
        const Image fixedFunction = vantrelFrame();
        const Image core = coreFrame();
        const ImageDifference beyond = compareImages(fixedFunction, core, allowedLevels);
        const ImageDifference any = compareImages(fixedFunction, core, 0);
        return {beyond.differingPixels, any.differingPixels, any.largestChannelDifference,
                any.sameSize};
    }

    static long allowedPixels(int width, int height) {
        return static_cast<long>(allowedShare * width * height);
    }

    int coreWindow = 0;
    // For resizeBoth, a plain function as pressState takes it.
    static int coreWindowNow, windowNow;
};

int CoreAndVantrel::coreWindowNow = 0;
int CoreAndVantrel::windowNow = 0;

// Every named state: the golden frames', the pictures', and those where
// wireframe, flat shading and culling are done by hand.
class DrawnByBoth : public CoreAndVantrel, public ::testing::WithParamInterface<State> {};

TEST_P(DrawnByBoth, IsTheSamePicture) {
    const State& state = GetParam();
    reach(state);
    const Difference d = compareFrames();
    const long allowed =
        allowedPixels(state.width != 0 ? state.width : 640, state.height != 0 ? state.height : 360);
    printf("%s: %ld pixels differ, %ld by more than %d level, by %d levels at most\n",
           state.name.c_str(), d.any, d.beyond, allowedLevels, d.largest);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LE(d.beyond, allowed) << "largest difference " << d.largest;
}

INSTANTIATE_TEST_SUITE_P(States, DrawnByBoth, ::testing::ValuesIn(allStates()),
                         [](const ::testing::TestParamInfo<State>& info) {
                             return info.param.name;
                         });

// The cap at resolutions no named state reaches: from 256 on it has more
// than 65536 vertices, and an index type too narrow would wrap. At 1024 the
// wrapped triangles tear the picture; at 256 and 257 they land on the first
// rings, next to the last ones across the seam, and on the dome's inside,
// where the picture hides them: there the indices GL holds are read back
// too. Reached with the keys from the start (resolution 6), from above.
struct LargeCap {
    const char* name;
    int resolution;
    bool wireframe;
};

void PrintTo(const LargeCap& cap, std::ostream* out) {
    *out << cap.name;
}

const LargeCap largeCaps[] = {
    {"cap_256_filled", 256, false},
    {"cap_256_wireframe", 256, true},
    {"cap_257_filled", 257, false},
    {"cap_257_wireframe", 257, true},
    {"cap_1024_filled", 1024, false},
    // The finest the page and its link allow.
    {"cap_at_the_pages_limit_filled", maxLinkedCapResolution, false},
    {"cap_at_the_pages_limit_wireframe", maxLinkedCapResolution, true},
};

class LargeCaps : public CoreAndVantrel, public ::testing::WithParamInterface<LargeCap> {};

TEST_P(LargeCaps, AreDrawnAsGlDrawsThem) {
    const LargeCap& cap = GetParam();
    State state;
    state.name = cap.name;
    if (!cap.wireframe) {
        state.keys.emplace_back("w");
    }
    state.keys.insert(state.keys.end(), static_cast<size_t>(cap.resolution - scene.capResolution),
                      "M");
    state.keys.insert(state.keys.end(), 8, "Up");
    reach(state);
    ASSERT_EQ(scene.capResolution, cap.resolution);
    const Difference d = compareFrames();
    printf("%s: %ld pixels differ, %ld by more than %d level, by %d levels at most\n", cap.name,
           d.any, d.beyond, allowedLevels, d.largest);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LE(d.beyond, allowedPixels(640, 360)) << "largest difference " << d.largest;

    // The triangles GL was given, as the frame drew them: the cap in the
    // post-transform cache's order.
    const Mesh mesh = capMeshInCacheOrder(cap.resolution);
    ASSERT_GT(*std::max_element(mesh.triangles.begin(), mesh.triangles.end()), 65535U);
    glutSetWindow(coreWindow);
    const MeshBuffers& b = coreRenderer.meshes[static_cast<int>(CoreObject::cap)];
    ASSERT_EQ(b.indexCount, static_cast<GLsizei>(mesh.triangles.size()));
    std::vector<uint32_t> held(mesh.triangles.size());
    glBindVertexArray(b.triangleArray);
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                       static_cast<GLsizeiptr>(held.size() * sizeof(uint32_t)), held.data());
    glBindVertexArray(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glutSetWindow(window);
    EXPECT_TRUE(held == mesh.triangles) << "GL holds other indices than the cap's";
}

INSTANTIATE_TEST_SUITE_P(Resolutions, LargeCaps, ::testing::ValuesIn(largeCaps),
                         [](const ::testing::TestParamInfo<LargeCap>& info) {
                             return std::string(info.param.name);
                         });

// One session, a frame after every key: what a frame leaves behind in the
// core renderer's state (its uniforms, its culling) must not show in the
// next, whatever comes after what. The view climbs as it turns: from below,
// with culling off, the cone's base lies in the floor's plane, and which of
// two surfaces at one depth wins a pixel is down to the last bit of each
// renderer's arithmetic.
TEST_F(CoreAndVantrel, StayTheSameFrameAfterFrameThroughAKeySession) {
    const char* const keys[] = {"s", "h", "w", "c", "w", "1", "s", "h", "M", "w",   "2", "c",
                                "3", "s", "m", "m", "m", "m", "h", "w", "c", "123", "h"};
    std::string pressed;
    for (const char* key : keys) {
        pressed += key;
        State step;
        step.name = pressed;
        for (const char* c = key; *c != '\0'; ++c) {
            step.keys.emplace_back(1, *c);
        }
        step.keys.insert(step.keys.end(), {"Left", "Up"});
        reach(step);
        const Difference d = compareFrames();
        EXPECT_LE(d.beyond, allowedPixels(640, 360))
            << "after \"" << pressed << "\" and as many turns: largest difference " << d.largest;
    }
}

// What a frame leaves set for the next, from the start: a frame of flat
// wireframe leaves the vertex stage told to light each edge at its
// polygon's provoking vertex, and with directional lights no marker is
// drawn between to tell it otherwise; culled wireframe leaves its edges
// culled. The frame after the keys is held to vantrel's.
struct FrameAfterFrame {
    const char* name;
    const char* before;  // keys, a character each, then a frame drawn
    const char* after;   // and then these, and the frame compared
};

void PrintTo(const FrameAfterFrame& pair, std::ostream* out) {
    *out << pair.name;
}

const FrameAfterFrame framesAfterFrames[] = {
    {"filled_after_flat_wireframe_directional", "hs", "w"},
    {"filled_after_culled_flat_wireframe_directional", "hsc", "w"},
};

class FramesAfterFrames : public CoreAndVantrel,
                          public ::testing::WithParamInterface<FrameAfterFrame> {};

TEST_P(FramesAfterFrames, TakeNoSwitchLeftByTheFrameBefore) {
    const FrameAfterFrame& pair = GetParam();
    for (const char* keys : {pair.before, pair.after}) {
        State step;
        step.name = keys;
        for (const char* c = keys; *c != '\0'; ++c) {
            step.keys.emplace_back(1, *c);
        }
        step.keys.insert(step.keys.end(), 3, "Up");
        reach(step);
        const Difference d = compareFrames();
        printf("%s, after \"%s\": %ld pixels differ by more than %d level\n", pair.name, keys,
               d.beyond, allowedLevels);
        EXPECT_LE(d.beyond, allowedPixels(640, 360))
            << "after \"" << keys << "\": largest difference " << d.largest;
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, FramesAfterFrames, ::testing::ValuesIn(framesAfterFrames),
                         [](const ::testing::TestParamInfo<FrameAfterFrame>& info) {
                             return std::string(info.param.name);
                         });

// A core renderer that falls into one trap: a line of its shaders written
// the plain way, or its meshes built the plain way; and the states in which
// the trap shows.
struct WrongRenderer {
    const char* name;
    const char* written;  // in core.vert or core_edges.glsl; nullptr: the meshes are wrong instead
    const char* wrongly;
    std::function<void()> rebuildMeshes;
    const char* caughtIn[2];  // the named states it is looked at in (or one, and nullptr)
};

void PrintTo(const WrongRenderer& wrong, std::ostream* out) {
    *out << wrong.name;
}

// Every triangle's three sides over the shared vertices: a quad's
// diagonal included. The states it is caught in draw those lines, not the
// edge list, which a state that draws it makes as it should be.
Mesh withTriangleEdges(Mesh mesh) {
    mesh.lines.clear();
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        for (int side = 0; side < 3; ++side) {
            mesh.lines.push_back(mesh.triangles[t + side]);
            mesh.lines.push_back(mesh.triangles[t + (side + 1) % 3]);
        }
    }
    return mesh;
}

// Each triangle turned so that its first vertex comes last and provokes.
Mesh provokedByFirstVertex(Mesh mesh) {
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        std::rotate(&mesh.triangles[t], &mesh.triangles[t + 1], &mesh.triangles[t + 3]);
    }
    return mesh;
}

// The first `quads` quads, each two triangles (u0, p, q) and (p, u1, q)
// sharing the diagonal p-q, split along the other diagonal instead: as
// (u0, p, u1) and (u1, q, u0), which keeps their winding.
Mesh splitAlongTheOtherDiagonal(Mesh mesh, size_t quads) {
    for (size_t quad = 0; quad < quads; ++quad) {
        uint32_t* t = &mesh.triangles[6 * quad];
        for (int turn = 0; turn < 3 && std::find(t + 3, t + 6, t[0]) != t + 6; ++turn) {
            std::rotate(t, t + 1, t + 3);  // first the vertex the second triangle lacks
        }
        const uint32_t u0 = t[0], p = t[1], q = t[2];
        const uint32_t u1 =
            *std::find_if(t + 3, t + 6, [&](uint32_t v) { return v != p && v != q; });
        const uint32_t split[6] = {u0, p, u1, u1, q, u0};
        std::copy(split, split + 6, t);
    }
    return mesh;
}

const WrongRenderer wrongRenderers[] = {
    {"wireframe_with_quad_diagonals",
     nullptr,
     nullptr,
     [] {
         uploadMesh(CoreObject::floor, withTriangleEdges(floorMesh()));
         uploadMesh(CoreObject::cap, withTriangleEdges(capMesh(scene.capResolution)));
     },
     {"start", "directional_wireframe"}},
    {"culled_wireframe_keeps_back_edges",
     "return dot(normalMatrix * faceNormal.xyz, onPolygon) >= 0.0;",
     "return false;",
     nullptr,
     {"culled_wireframe", "culled_flat_wireframe"}},
    {"flat_shading_from_the_first_vertex",
     nullptr,
     nullptr,
     [] {
         uploadMesh(CoreObject::floor, provokedByFirstVertex(floorMesh()));
         uploadMesh(CoreObject::cone, provokedByFirstVertex(solidConeMesh(0.75, 2.0, 8, 8)));
         uploadMesh(CoreObject::cap, provokedByFirstVertex(capMesh(scene.capResolution)));
         uploadMesh(CoreObject::figurePart, provokedByFirstVertex(solidSphereMesh(
                                                figureSphereRadius, figureSlices, figureStacks)));
     },
     {"flat", nullptr}},
    {"flat_wireframe_from_each_edges_own_end",
     "litAtProvokingVertex ?",
     "false ?",
     nullptr,
     {"flat_wireframe", "culled_flat_wireframe"}},
    {"normal_not_renormalised",
     "normalize(normalMatrix * pointNormal)",
     "(normalMatrix * pointNormal)",
     nullptr,
     {"filled", "directional"}},
    {"quads_split_along_the_other_diagonal",
     nullptr,
     nullptr,
     // The floor's one quad and the cap's strips, n quads high less one.
     [] {
         const int n = scene.capResolution;
         uploadMesh(CoreObject::floor, splitAlongTheOtherDiagonal(floorMesh(), 1));
         uploadMesh(CoreObject::cap, splitAlongTheOtherDiagonal(capMesh(n), n * (n - 1)));
     },
     {"filled", "directional"}},
};

class WrongCore : public CoreAndVantrel, public ::testing::WithParamInterface<WrongRenderer> {};

TEST_P(WrongCore, DrawsAnotherPicture) {
    const WrongRenderer& wrong = GetParam();
    glutSetWindow(coreWindow);
    if (wrong.written != nullptr) {
        LightingShaders shaders = coreShaders();
        // Kept while the renderer builds its programs from them: to the end
        // of the run.
        static std::string vertex;
        static std::string shared;
        vertex = shaders.vertex.text;
        shared = shaders.vertexShared.text;
        std::string& text = vertex.find(wrong.written) != std::string::npos ? vertex : shared;
        const size_t at = text.find(wrong.written);
        ASSERT_NE(at, std::string::npos)
            << "glsl/core.vert and core_edges.glsl no longer say " << wrong.written;
        text.replace(at, strlen(wrong.written), wrong.wrongly);
        shaders.vertex.text = vertex.c_str();
        shaders.vertexShared.text = shared.c_str();
        ASSERT_TRUE(useCoreShaders(shaders, false)) << coreRenderer.complaint;
    } else {
        wrong.rebuildMeshes();
    }
    glutSetWindow(window);

    long worst = 0;
    const State* now = &stateNamed("start");
    for (const char* name : wrong.caughtIn) {
        if (name == nullptr) {
            break;
        }
        const State& state = stateNamed(name);
        goFromTo(*now, state);
        now = &state;
        const Difference d = compareFrames();
        printf("%s, in %s: %ld pixels differ by more than %d level\n", wrong.name, name, d.beyond,
               allowedLevels);
        worst = std::max(worst, d.beyond);
    }
    EXPECT_GT(worst, allowedPixels(640, 360)) << wrong.name << " passes for vantrel's picture";
}

INSTANTIATE_TEST_SUITE_P(Traps, WrongCore, ::testing::ValuesIn(wrongRenderers),
                         [](const ::testing::TestParamInfo<WrongRenderer>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

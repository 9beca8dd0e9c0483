// vantrel-core against vantrel, frame by frame: the same scene state drawn
// by fixed-function GL in one window and by the core renderer in a core
// context beside it must give the same picture; and core renderers that
// fall into the traps a plain port falls into must not.
#include "scene/gl_headers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/renderer.h"
#include "mesh/mesh.h"
#include "render/render.h"
#include "scene/scene_state.h"
#include "support/core_window.h"
#include "support/scene_window.h"

namespace {

struct SceneStateKeys {
    const char* name;
    const char* keys;
    int leftPresses, upPresses;  // negative: Right, Down
    int width, height;           // the viewport; 0: as opened
};

void PrintTo(const SceneStateKeys& state, std::ostream* out) {
    *out << state.name;
}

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
        glutSetWindow(window);
    }
    void TearDown() override {
        if (coreWindow != 0) {
            glutDestroyWindow(coreWindow);
        }
        SceneWindowTest::TearDown();
    }

    // The keys go to vantrel's handlers, in its window: its GL state follows
    // them, and the core renderer reads the same scene.
    void reach(const SceneStateKeys& state) {
        glutSetWindow(window);
        for (const char* key = state.keys; *key != '\0'; ++key) {
            handleKey(static_cast<unsigned char>(*key), 0, 0);
        }
        for (int k = 0; k < std::abs(state.leftPresses); ++k) {
            handleSpecialKey(state.leftPresses > 0 ? GLUT_KEY_LEFT : GLUT_KEY_RIGHT, 0, 0);
        }
        for (int k = 0; k < std::abs(state.upPresses); ++k) {
            handleSpecialKey(state.upPresses > 0 ? GLUT_KEY_UP : GLUT_KEY_DOWN, 0, 0);
        }
        if (state.width != 0) {
            handleResize(state.width, state.height);
            glutSetWindow(coreWindow);
            handleCoreResize(state.width, state.height);
            glutSetWindow(window);
        }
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
    Difference compareFrames(const SceneStateKeys& state) {
        reach(state);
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
};

// Every state the golden frames show, the rest of what the keys reach, and
// the states where wireframe, flat shading and culling are done by hand.
const SceneStateKeys states[] = {
    {"start", "", 0, 0, 0, 0},
    {"filled", "w", 0, 0, 0, 0},
    {"flat_filled", "ws", 0, 0, 0, 0},
    {"flat_wireframe", "s", 0, 0, 0, 0},
    {"directional_filled", "wh", 0, 0, 0, 0},
    {"directional_wireframe", "h", 0, 0, 0, 0},
    {"red_light_off", "1", -10, -5, 0, 0},
    {"white_light_off_filled", "w2", 0, 0, 0, 0},
    {"green_light_off_filled", "w3", 0, 0, 0, 0},
    {"only_white_filled", "w13", 0, 0, 0, 0},
    {"all_lights_off_filled", "w123", 0, 0, 0, 0},
    {"turned_filled", "w", 10, 5, 0, 0},
    {"culled_from_below", "wc", 0, -10, 0, 0},
    {"culled_wireframe", "c", 0, 0, 0, 0},
    {"culled_wireframe_from_below", "c", 0, -10, 0, 0},
    {"culled_flat_wireframe_turned", "cs", 25, 7, 0, 0},
    {"culled_filled_turned", "wc", -40, 12, 0, 0},
    {"cap_resolution_3_filled", "mmmw", 0, 10, 0, 0},
    {"cap_resolution_3_flat_wireframe", "mmms", 0, 10, 0, 0},
    {"cap_resolution_20", "MMMMMMMMMMMMMM", 0, 3, 0, 0},
    {"cap_resolution_100_filled",
     "wMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"
     "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
     0, 20, 0, 0},
    {"resized_filled", "w", 0, 0, 300, 200},
    {"directional_flat_turned_filled", "whs", -30, 40, 0, 0},
    {"from_above_flat_culled_filled", "wsc", 60, 26, 0, 0},
};

class DrawnByBoth : public CoreAndVantrel, public ::testing::WithParamInterface<SceneStateKeys> {};

TEST_P(DrawnByBoth, IsTheSamePicture) {
    const Difference d = compareFrames(GetParam());
    const SceneStateKeys& state = GetParam();
    const long allowed =
        allowedPixels(state.width != 0 ? state.width : 640, state.height != 0 ? state.height : 360);
    printf("%s: %ld pixels differ, %ld by more than %d level, by %d levels at most\n", state.name,
           d.any, d.beyond, allowedLevels, d.largest);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LE(d.beyond, allowed) << "largest difference " << d.largest;
}

INSTANTIATE_TEST_SUITE_P(States, DrawnByBoth, ::testing::ValuesIn(states),
                         [](const ::testing::TestParamInfo<SceneStateKeys>& info) {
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
        const Difference d = compareFrames({key, key, 1, 1, 0, 0});
        EXPECT_LE(d.beyond, allowedPixels(640, 360))
            << "after \"" << pressed << "\" and as many turns: largest difference " << d.largest;
    }
}

// A core renderer that falls into one trap: a line of its shaders written
// the plain way, or its meshes built the plain way; and the states in which
// the trap shows.
struct WrongRenderer {
    const char* name;
    const char* written;  // in glsl/core.vert; nullptr: the meshes are wrong instead
    const char* wrongly;
    std::function<void()> rebuildMeshes;
    const char* caughtIn[3];  // keys of the states it is looked at in
};

void PrintTo(const WrongRenderer& wrong, std::ostream* out) {
    *out << wrong.name;
}

// Every triangle's three sides: a quad's diagonal included.
Mesh withTriangleEdges(Mesh mesh) {
    mesh.edges.clear();
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const MeshVertex* v[3] = {&mesh.vertices[mesh.triangles[t]],
                                  &mesh.vertices[mesh.triangles[t + 1]],
                                  &mesh.vertices[mesh.triangles[t + 2]]};
        for (int side = 0; side < 3; ++side) {
            for (const MeshVertex* end : {v[side], v[(side + 1) % 3]}) {
                EdgeVertex e{};
                std::copy(end->position, end->position + 3, e.position);
                std::copy(end->normal, end->normal + 3, e.normal);
                std::copy(v[2]->position, v[2]->position + 3, e.provokingPosition);
                std::copy(v[2]->normal, v[2]->normal + 3, e.provokingNormal);
                // Never culled: this renderer's fault is elsewhere.
                mesh.edges.push_back(e);
            }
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
     {"", "h", nullptr}},
    {"culled_wireframe_keeps_back_edges",
     "return dot(normalMatrix * faceNormal, onPolygon) >= 0.0;",
     "return false;",
     nullptr,
     {"c", "cs", nullptr}},
    {"flat_shading_from_the_first_vertex",
     nullptr,
     nullptr,
     [] {
         uploadMesh(CoreObject::floor, provokedByFirstVertex(floorMesh()));
         uploadMesh(CoreObject::cone, provokedByFirstVertex(solidConeMesh(0.75, 2.0, 8, 8)));
         uploadMesh(CoreObject::cap, provokedByFirstVertex(capMesh(scene.capResolution)));
         uploadMesh(CoreObject::figurePart, provokedByFirstVertex(solidSphereMesh(1.0, 8, 8)));
     },
     {"ws", "wsh", nullptr}},
    {"flat_wireframe_from_each_edges_own_end",
     "litAtProvokingVertex ?",
     "false ?",
     nullptr,
     {"s", "sh", nullptr}},
    {"normal_not_renormalised",
     "normalize(normalMatrix * pointNormal)",
     "(normalMatrix * pointNormal)",
     nullptr,
     {"w", "wh", nullptr}},
    {"quads_split_along_the_other_diagonal",
     nullptr,
     nullptr,
     // The floor's one quad and the cap's strips, n quads high less one.
     [] {
         const int n = scene.capResolution;
         uploadMesh(CoreObject::floor, splitAlongTheOtherDiagonal(floorMesh(), 1));
         uploadMesh(CoreObject::cap, splitAlongTheOtherDiagonal(capMesh(n), n * (n - 1)));
     },
     {"w", "wh", nullptr}},
};

class WrongCore : public CoreAndVantrel, public ::testing::WithParamInterface<WrongRenderer> {};

TEST_P(WrongCore, DrawsAnotherPicture) {
    const WrongRenderer& wrong = GetParam();
    glutSetWindow(coreWindow);
    if (wrong.written != nullptr) {
        std::string vertex = coreShaders.vertex.text;
        const size_t at = vertex.find(wrong.written);
        ASSERT_NE(at, std::string::npos) << "glsl/core.vert no longer says " << wrong.written;
        vertex.replace(at, strlen(wrong.written), wrong.wrongly);
        CoreShaders shaders = coreShaders;
        shaders.vertex.text = vertex.c_str();
        char complaint[4096] = "";
        const GLuint program =
            buildCoreProgram(shaders, coreRenderer.uniforms, complaint, sizeof complaint);
        ASSERT_NE(program, 0U) << complaint;
        glDeleteProgram(coreRenderer.program);
        coreRenderer.program = program;
    } else {
        wrong.rebuildMeshes();
    }
    glutSetWindow(window);

    long worst = 0;
    for (const char* keys : wrong.caughtIn) {
        if (keys == nullptr) {
            break;
        }
        const SceneStateKeys state = {wrong.name, keys, 0, 0, 0, 0};
        const Difference d = compareFrames(state);
        reach(state);  // every key of these states toggles: back to the start
        printf("%s, after \"%s\": %ld pixels differ by more than %d level\n", wrong.name, keys,
               d.beyond, allowedLevels);
        worst = std::max(worst, d.beyond);
    }
    EXPECT_GT(worst, allowedPixels(640, 360)) << wrong.name << " passes for vantrel's picture";
}

INSTANTIATE_TEST_SUITE_P(Traps, WrongCore, ::testing::ValuesIn(wrongRenderers),
                         [](const ::testing::TestParamInfo<WrongRenderer>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

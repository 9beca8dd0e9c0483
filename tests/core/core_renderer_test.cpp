// vantrel-core's renderer alone, in a real OpenGL 3.3 core-profile debug
// context: not one call the context reports as wrong, through the start,
// every key, a resize to nothing and back, and a storm of keys; and the
// meshes uploaded once, the cap's again only when its resolution changes,
// a spotlight's lines only when its light's cutoff or direction does.
#include "platform/gl.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/explain.h"
#include "core/renderer.h"
#include "lab/link.h"
#include "lab/scene_switches.h"
#include "mesh/mesh.h"
#include "mesh/spot_lines.h"
#include "scene/layout.h"
#include "scene/scene_state.h"
#include "support/core_window.h"

namespace {

class CoreWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = SceneState{};
        std::string why;
        window = openCoreWindow("Vantrel core test", 10, 60, why);
        ASSERT_NE(window, 0) << why;
        GLint profile = 0;
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
        ASSERT_NE(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0) << "not a core-profile context";
        expectNoWrongCall("the start");
    }
    void TearDown() override {
        if (window != 0) {
            glutDestroyWindow(window);
            glutMainLoopEvent();
        }
    }

    // Every message the debug context sent since the last check, and GL's
    // own error flag.
    static void expectNoWrongCall(const std::string& after) {
        const DebugMessages taken = takeDebugMessages();
        std::string all;
        for (const std::string& line : taken.lines) {
            all += "\n  " + line;
        }
        EXPECT_EQ(taken.errors, 0) << "after " << after << ":" << all;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "after " << after;
    }

    static void press(unsigned char key) { handleSceneKey(key, 0, 0); }

    int window = 0;
};

// Keys with a use, then some without; Escape ends the process and is left out.
const char sceneKeys[] = "123MmRrcwsh xW0";
const int specialKeys[] = {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_UP,
                           GLUT_KEY_DOWN, GLUT_KEY_F1,    GLUT_KEY_HOME};

TEST_F(CoreWindow, DebugContextReportsNoWrongCallThroughEveryKeyAResizeToNothingAndAStorm) {
    drawCoreFrame();
    expectNoWrongCall("the first frame");
    for (const char* key = sceneKeys; *key != '\0'; ++key) {
        press(static_cast<unsigned char>(*key));
        drawCoreFrame();
        expectNoWrongCall(std::string("key ") + *key);
    }
    for (const int key : specialKeys) {
        handleSpecialKey(key, 0, 0);
        drawCoreFrame();
        expectNoWrongCall("special key " + std::to_string(key));
    }

    const int sizes[][2] = {{0, 0}, {640, 0}, {0, 360}, {1, 1}, {640, 360}};
    for (const auto& size : sizes) {
        handleCoreResize(size[0], size[1]);
        drawCoreFrame();
        expectNoWrongCall("a resize to " + std::to_string(size[0]) + " by " +
                          std::to_string(size[1]));
    }

    // Every key and state mixed: wireframe, culling and flat shading in
    // every combination, the cap's resolution up and down.
    std::mt19937 random(20261222U);
    std::uniform_int_distribution<int> pick(0, sizeof sceneKeys - 2 + 4);
    for (int k = 0; k < 2000; ++k) {
        const int which = pick(random);
        if (which < static_cast<int>(sizeof sceneKeys) - 1) {
            press(static_cast<unsigned char>(sceneKeys[which]));
        } else {
            handleSpecialKey(specialKeys[which - (sizeof sceneKeys - 1)], 0, 0);
        }
        if (k % 7 == 0) {
            drawCoreFrame();
        }
    }
    drawCoreFrame();
    expectNoWrongCall("2000 keys");
}

// The check above is only as good as the context's reporting: a
// fixed-function call is reported.
TEST_F(CoreWindow, DebugContextReportsAFixedFunctionCall) {
    glShadeModel(GL_FLAT);
    const DebugMessages taken = takeDebugMessages();
    EXPECT_EQ(taken.errors, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION));
}

long uploadsOf(CoreObject object) {
    return coreRenderer.uploads[static_cast<int>(object)];
}

// The size GL holds for the cap's vertices: what the last upload sent.
GLint capVertexBytes() {
    glBindBuffer(GL_ARRAY_BUFFER,
                 coreRenderer.meshes[static_cast<int>(CoreObject::cap)].vertexBuffer);
    GLint bytes = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return bytes;
}

struct Presses {
    const char* keys;
    bool framePerKey;  // a frame after every key, or one after them all
    long capUploads;   // how many more times the cap goes to GL
};

// What GL holds in a buffer, in bytes.
GLint bytesHeldIn(GLuint buffer) {
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint bytes = 0;
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &bytes);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return bytes;
}

GLint edgeListBytes(CoreObject object) {
    const MeshBuffers& b = coreRenderer.meshes[static_cast<int>(object)];
    return bytesHeldIn(b.edgeBuffer) + bytesHeldIn(b.edgeIndexBuffer);
}

// The edge lists go to GL only for a state that draws them (flat, culled or
// two-sided wireframe), are kept while it goes back and forth, and the
// cap's goes with its mesh when the resolution changes: made again only if
// the state draws it, for the new resolution. A learner's sequence from the
// start, a frame after each step.
TEST_F(CoreWindow, EdgeListsGoToGlOnlyForAStateThatDrawsThem) {
    struct Step {
        const char* keys;
        bool solidsHoldOne;  // the floor, the cone and the figure
        bool capHoldsOne;
        long capMade;  // how many more times the cap's edge list was made on its own
    };
    const Step steps[] = {
        {"", false, false, 0},    // the start: smooth, unculled, one-sided wireframe
        {"w", false, false, 0},   // filled
        {"wc", true, true, 1},    // culled wireframe
        {"cwcwc", true, true, 0}, // kept, back and forth
        {"wM", true, false, 0},   // filled at another resolution: the cap's old list is gone
        {"w", true, false, 0},    // unculled smooth wireframe
        {"s", true, true, 1},     // flat wireframe: the new resolution's
        {"M", true, true, 0},     // comes with the cap's new mesh
        {"mmm", true, true, 0},
        {"2wsM", true, false, 0}, // filled, a light off: another program, no list
        {"2", true, false, 0},
        {"wc", true, true, 1},    // culled smooth wireframe
    };
    const long start[] = {coreRenderer.edgeListUploads[static_cast<int>(CoreObject::floor)],
                          coreRenderer.edgeListUploads[static_cast<int>(CoreObject::marker)]};
    std::string pressed;
    for (const Step& step : steps) {
        const long before = coreRenderer.edgeListUploads[static_cast<int>(CoreObject::cap)];
        for (const char* key = step.keys; *key != '\0'; ++key) {
            press(static_cast<unsigned char>(*key));
            drawCoreFrame();
        }
        pressed += step.keys;
        const MeshBuffers& cap = coreRenderer.meshes[static_cast<int>(CoreObject::cap)];
        EXPECT_EQ(cap.hasEdgeList, step.capHoldsOne) << "after \"" << pressed << "\"";
        EXPECT_EQ(coreRenderer.edgeListUploads[static_cast<int>(CoreObject::cap)] - before,
                  step.capMade)
            << "after \"" << pressed << "\"";
        if (step.capHoldsOne) {
            // The resolution's own, every side of every polygon once.
            const Mesh mesh = capMesh(scene.capResolution, true);
            EXPECT_EQ(cap.edgeIndexCount, cap.lineIndexCount) << "after \"" << pressed << "\"";
            EXPECT_EQ(edgeListBytes(CoreObject::cap),
                      static_cast<GLint>(mesh.edgeVertices.size() * sizeof(EdgeVertex) +
                                         mesh.edges.size() * sizeof(uint32_t)))
                << "after \"" << pressed << "\": GL holds another resolution's edge list";
        } else {
            EXPECT_EQ(edgeListBytes(CoreObject::cap), 0) << "after \"" << pressed << "\"";
        }
        for (const CoreObject solid : {CoreObject::floor, CoreObject::cone, CoreObject::figurePart}) {
            EXPECT_EQ(edgeListBytes(solid) > 0, step.solidsHoldOne)
                << "object " << static_cast<int>(solid) << " after \"" << pressed << "\"";
        }
        // The markers' lines belong to no polygon: never an edge list.
        EXPECT_EQ(edgeListBytes(CoreObject::marker), 0) << "after \"" << pressed << "\"";
    }
    // Made once, and kept, where no resolution changes them.
    EXPECT_EQ(coreRenderer.edgeListUploads[static_cast<int>(CoreObject::floor)] - start[0], 1);
    EXPECT_EQ(coreRenderer.edgeListUploads[static_cast<int>(CoreObject::marker)] - start[1], 0);
    expectNoWrongCall("the edge lists");
}

TEST_F(CoreWindow, MeshesGoToGlOnceAndTheCapAgainOnlyWhenItsResolutionChanges) {
    for (int object = 0; object < coreObjectCount; ++object) {
        EXPECT_EQ(coreRenderer.uploads[object], 1) << "object " << object << " at the start";
    }
    const Presses table[] = {
        {"wcs123hRrx wcs123h", true, 0},  // nothing but the cap's resolution changes a mesh
        {"M", true, 1},
        {"Mm", false, 0},      // back where it was by the next frame
        {"mmmmmmm", true, 4},  // 7 down to 3, then no lower
        {"MMMMM", false, 1},   // five steps, one frame
    };
    for (const Presses& row : table) {
        const long before = uploadsOf(CoreObject::cap);
        for (const char* key = row.keys; *key != '\0'; ++key) {
            press(static_cast<unsigned char>(*key));
            if (row.framePerKey) {
                drawCoreFrame();
            }
        }
        handleSpecialKey(GLUT_KEY_LEFT, 0, 0);
        handleCoreResize(0, 0);
        drawCoreFrame();
        handleCoreResize(640, 360);
        drawCoreFrame();
        EXPECT_EQ(uploadsOf(CoreObject::cap) - before, row.capUploads) << row.keys;
        EXPECT_EQ(
            capVertexBytes(),
            static_cast<GLint>(capMesh(scene.capResolution).vertices.size() * sizeof(MeshVertex)))
            << row.keys << ": GL holds another resolution's cap";
    }
    for (const CoreObject object :
         {CoreObject::floor, CoreObject::cone, CoreObject::figurePart, CoreObject::marker}) {
        EXPECT_EQ(uploadsOf(object), 1) << "object " << static_cast<int>(object);
    }
    expectNoWrongCall("the uploads");
}

// A spotlight's lines go to GL when its cutoff or direction changes, not at
// every frame, and GL then holds the lines of the light's state as it is:
// a learner's sequence of cones on two lights, switched off and on again,
// in wireframe and filled.
TEST_F(CoreWindow, SpotlightLinesGoToGlOnlyWhenTheirLightChanges) {
    struct Step {
        const char* what;
        int light;
        float cutoff;
        float direction[3];
        int frames;
        long uploads;  // how many more times spotlight lines go to GL
    };
    const Step steps[] = {
        {"a cone on the first light", 0, 30, {0, -1, 0}, 3, 1},
        {"wider", 0, 45, {0, -1, 0}, 2, 1},
        {"turned", 0, 45, {0.3F, -1, 0.2F}, 2, 1},
        {"a cone on the second light too", 1, 20, {0, -1, 0}, 2, 1},
        {"the first's as it was", 0, 45, {0.3F, -1, 0.2F}, 2, 0},
        {"the first's off", 0, 180, {0.3F, -1, 0.2F}, 2, 0},
        {"on again as before", 0, 45, {0.3F, -1, 0.2F}, 2, 0},
        {"the second's turned the other way", 1, 20, {0, 1, 0}, 1, 1},
    };
    for (const char* keys : {"", "w"}) {
        for (const char* key = keys; *key != '\0'; ++key) {
            press(static_cast<unsigned char>(*key));
        }
        for (const Step& step : steps) {
            LabLight& l = coreRenderer.lab.lights[step.light];
            l.spotCutoff = step.cutoff;
            std::copy(step.direction, step.direction + 3, l.spotDirection);
            const long before = coreRenderer.spotLineUploads;
            for (int frame = 0; frame < step.frames; ++frame) {
                drawCoreFrame();
            }
            EXPECT_EQ(coreRenderer.spotLineUploads - before, step.uploads) << keys << step.what;
            for (int i = 0; i < 2; ++i) {
                const LabLight& each = coreRenderer.lab.lights[i];
                if (each.spotCutoff == 180) {
                    continue;
                }
                MeshVertex vertices[spotLineEndCount];
                spotLineVertices(spotLines(each.spotCutoff, each.spotDirection, spotLineLength),
                                 vertices);
                MeshVertex held[spotLineEndCount];
                glBindBuffer(GL_ARRAY_BUFFER, coreRenderer.spotLines[i].vertexBuffer);
                glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof held, held);
                glBindBuffer(GL_ARRAY_BUFFER, 0);
                EXPECT_EQ(memcmp(held, vertices, sizeof held), 0)
                    << keys << step.what << ": light " << i << "'s lines are not its state's";
            }
        }
    }
    expectNoWrongCall("the spotlights");
}

}  // namespace

// Programs made for the state: every switch the link accepts, alone and
// all together, per vertex and per pixel, in the frame's programs and the
// explaining ones, builds (a constant of the prelude the stages do not
// declare, or a switch read where the prelude leaves it out, fails here
// and nowhere the proofs draw); the cache builds a state's program once.
struct KeySwitch {
    const char* name;
    void (*set)(CoreProgramKey& key);
};

const KeySwitch keySwitches[] = {
    {"nothing", [](CoreProgramKey&) {}},
    {"light_on", [](CoreProgramKey& k) { k.lightOn[2] = true; }},
    {"positional", [](CoreProgramKey& k) { k.positional[1] = true; }},
    {"spot", [](CoreProgramKey& k) { k.spot[0] = true; }},
    {"local_viewer", [](CoreProgramKey& k) { k.localViewer = true; }},
    {"two_sided", [](CoreProgramKey& k) { k.twoSide = true; }},
    {"normalize", [](CoreProgramKey& k) { k.normalize = true; }},
    {"flat", [](CoreProgramKey& k) { k.flatShading = true; }},
    {"lit_at_provoking", [](CoreProgramKey& k) { k.litAtProvokingVertex = true; }},
    {"culled_edges", [](CoreProgramKey& k) { k.cullEdgesFacingAway = true; }},
    {"edges_face_polygon", [](CoreProgramKey& k) { k.edgesFaceTheirPolygon = true; }},
    {"explaining", [](CoreProgramKey& k) { k.explaining = true; }},
    {"everything",
     [](CoreProgramKey& k) {
         for (int i = 0; i < lightCount; ++i) {
             k.lightOn[i] = k.positional[i] = k.spot[i] = true;
         }
         k.localViewer = k.twoSide = k.normalize = k.flatShading = true;
         k.litAtProvokingVertex = k.cullEdgesFacingAway = k.edgesFaceTheirPolygon = true;
         k.explaining = true;
     }},
};

TEST_F(CoreWindow, AProgramBuildsForEverySwitchAloneAndAllTogether) {
    std::vector<uint32_t> packed;
    for (const bool perPixel : {false, true}) {
        for (const KeySwitch& s : keySwitches) {
            CoreProgramKey key{};
            key.perPixel = perPixel;
            s.set(key);
            const CoreProgram* program = coreProgramFor(key);
            EXPECT_NE(program, nullptr)
                << s.name << (perPixel ? " per pixel" : " per vertex") << ":\n"
                << coreRenderer.complaint;
            packed.push_back(packedKey(key));
        }
    }
    // Each switch is a key of its own: none is lost in the packing.
    std::sort(packed.begin(), packed.end());
    EXPECT_EQ(std::unique(packed.begin(), packed.end()), packed.end());
    expectNoWrongCall("the programs' builds");
}

TEST_F(CoreWindow, AStateBuildsItsProgramOnceAndTheKeysOneAwayAhead) {
    // The start's, and those one key away, built as the program idles.
    drawCoreFrame();
    while (buildProgramsAhead(1) > 0) {
    }
    const long built = coreRenderer.programsBuilt;
    // A learner's sequence of keys one at a time from the start, and back:
    // every frame finds its program built.
    for (const char key : {'w', 'w', '1', '1', 'h', 'h', 's', 's', 'c', 'c'}) {
        press(key);
        drawCoreFrame();
        EXPECT_EQ(coreRenderer.programsBuilt, built) << "after " << key;
    }
    // Two keys away is a new state: built once, then kept. (Filled and
    // flat is not one: its program is the one the start's explanation
    // draws the corners with, built ahead too.)
    press('1');
    press('h');
    drawCoreFrame();
    EXPECT_EQ(coreRenderer.programsBuilt, built + 1);
    press('h');
    press('h');
    drawCoreFrame();
    EXPECT_EQ(coreRenderer.programsBuilt, built + 1);
    expectNoWrongCall("the keys");
}

TEST_F(CoreWindow, AClickAfterTheProgramIdledBuildsNothing) {
    // Until a pixel has been explained, idling does nothing for a click: the
    // desktop's program is never clicked, nor the page by every learner.
    // (Flat and filled, a state none of those below shares its programs with.)
    coreRenderer.lab = readLabLink("wireframeMode=0&smoothShading=0").state;
    applySwitches(coreRenderer.lab.switches, scene);
    drawCoreFrame();
    while (buildProgramsAhead(1) > 0) {
    }
    EXPECT_FALSE(explainAhead()) << "explained ahead before any click";
    const long builtBeforeClick = coreRenderer.programsBuilt;
    explainCorePixel(coreRenderer.width / 2, coreRenderer.height / 2);
    EXPECT_GT(coreRenderer.programsBuilt, builtBeforeClick)
        << "the explaining programs were built before any click";
    // After it, per vertex and per pixel, filled and in wireframe, at a cap
    // drawn whole and at one too fine to be: the state's explaining programs are built
    // while the program idles, as those one key away are, and a click is
    // explained ahead, once a state, which makes the float target the
    // clicks draw into.
    for (const char* link :
         {"wireframeMode=0", "wireframeMode=1", "wireframeMode=0&perPixel=1",
          "wireframeMode=0&capResolution=96", "wireframeMode=1&capResolution=96&perPixel=1"}) {
        SCOPED_TRACE(link);
        coreRenderer.lab = readLabLink(link).state;
        applySwitches(coreRenderer.lab.switches, scene);
        drawCoreFrame();
        while (buildProgramsAhead(1) > 0) {
        }
        EXPECT_TRUE(explainAhead());
        EXPECT_FALSE(explainAhead()) << "explained ahead twice in one state";
        const long built = coreRenderer.programsBuilt;
        const GLuint target = coreRenderer.explaining.target.framebuffer;
        // Clicks across the picture, some on an object.
        bool anObject = false;
        for (int k = 1; k < 8; ++k) {
            const PixelExplanation e =
                explainCorePixel(coreRenderer.width * k / 8, coreRenderer.height * k / 8);
            anObject = anObject || e.hit != LabHit::background;
        }
        EXPECT_TRUE(anObject);
        EXPECT_EQ(coreRenderer.programsBuilt, built);
        EXPECT_EQ(coreRenderer.explaining.target.framebuffer, target);
    }
    expectNoWrongCall("the clicks");
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps freed memory aside to catch its use, and
// counts for itself what is in use, the driver's included.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
double heldMegabytes() {
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1e6;
}
#else
// What the process holds now, from the kernel's count of its resident pages.
// The C library keeps freed memory for reuse, in amounts it decides (some
// 70 MB after a fine cap): handed back first, what stays is what the
// renderer and GL hold.
double heldMegabytes() {
    malloc_trim(0);
    FILE* statm = fopen("/proc/self/statm", "r");
    long size = 0;
    long resident = 0;
    if (statm == nullptr || fscanf(statm, "%ld %ld", &size, &resident) != 2) {
        ADD_FAILURE() << "no /proc/self/statm";
    }
    if (statm != nullptr) {
        fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}
#endif

// The cap taken up by steps, as M held down does, and down again by steps
// leaves the process about where it started: each cap's arrays and GL's
// copy of them go when the next replaces them: from the start (smooth
// wireframe, lines over the shared vertices), and then in flat culled
// wireframe, which holds the edge list too. As a ratio of what the
// finest cap took, not a number of bytes, which the driver sets.
TEST_F(CoreWindow, MemoryTakenByAFineCapIsGivenBackWhenTheResolutionFalls) {
    for (const char* keys : {"", "sc"}) {
        for (const char* key = keys; *key != '\0'; ++key) {
            press(static_cast<unsigned char>(*key));
        }
        drawCoreFrame();
        const double atStart = heldMegabytes();
        constexpr int step = 96;
        constexpr int finest = 6 + 7 * step;
        for (scene.capResolution = 6 + step; scene.capResolution <= finest;
             scene.capResolution += step) {
            drawCoreFrame();
        }
        const double atTheTop = heldMegabytes();
        for (scene.capResolution -= step; scene.capResolution > 6; scene.capResolution -= step) {
            drawCoreFrame();
        }
        scene.capResolution = 6;
        drawCoreFrame();
        const double afterwards = heldMegabytes();
        const double kept = (afterwards - atStart) / (atTheTop - atStart);
        printf("after \"%s\", held: %.0f MB at resolution 6, %.0f MB at %d, %.0f MB back at 6 "
               "(%.2f kept)\n",
               keys, atStart, atTheTop, finest, afterwards, kept);
        EXPECT_GT(atTheTop - atStart, 100) << keys << ": the fine cap took too little to tell";
        EXPECT_LT(kept, 0.15) << keys << ": the fine cap's memory stays after the resolution fell";
    }
    expectNoWrongCall("a fine cap and back");
}

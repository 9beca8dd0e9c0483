// The handlers under load, in a real window: long storms of random keys and
// window sizes, a cap of two thousand divisions, and ten thousand frames,
// checking after every step what must always hold.
#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "render/render.h"
#include "scene/scene_state.h"
#include "support/cap_vertices.h"
#include "support/scene_window.h"

namespace {

constexpr unsigned char escapeKey = 27;

// The storms draw from a seeded source: VANTREL_STRESS_SEED replays a run.
unsigned stressSeed() {
    const char* given = getenv("VANTREL_STRESS_SEED");
    return given != nullptr ? static_cast<unsigned>(strtoul(given, nullptr, 10)) : 20261222U;
}

// What must hold after every key, in the settings and in the GL context.
// Returns what failed, or an empty string.
std::string brokenInvariant() {
    std::ostringstream broken;
    if (!(scene.moveRate >= 0.1F && scene.moveRate <= 10.0F)) {
        broken << "moveRate " << scene.moveRate << "; ";
    }
    if (scene.capResolution < 3) {
        broken << "capResolution " << scene.capResolution << "; ";
    }
    if (!(scene.azimuth >= -180.0F && scene.azimuth <= 180.0F)) {
        broken << "azimuth " << scene.azimuth << "; ";
    }
    if (!(scene.elevation >= -80.0F && scene.elevation <= 80.0F)) {
        broken << "elevation " << scene.elevation << "; ";
    }
    const float w = scene.directionalLights ? 0.0F : 1.0F;
    for (int i = 0; i < lightCount; ++i) {
        if (scene.lightPosition[i].w != w) {
            broken << "light " << i << " w " << scene.lightPosition[i].w << "; ";
        }
    }
    if ((scene.wireframeMode != 0 && scene.wireframeMode != 1) ||
        (scene.cullBackFaces != 0 && scene.cullBackFaces != 1)) {
        broken << "a toggle neither 0 nor 1; ";
    }
    broken << glDisagreementsWithScene();
    return broken.str();
}

// The light positions GL holds after a frame: their w must be the scene's.
std::string brokenLightW() {
    std::ostringstream broken;
    for (int i = 0; i < lightCount; ++i) {
        const float w = glLightPositionW(i);
        if (w != scene.lightPosition[i].w) {
            broken << "GL light " << i << " w " << w << "; ";
        }
    }
    return broken.str();
}

class Stress : public SceneWindowTest {};

// The arrows' rules written out from their definition: the azimuth moves by
// the rate and wraps by 360 once it is past 180 either way (exactly 180
// stays); the elevation moves by the rate and stops at 80 either way.
// Counts how often the storm reaches each rule's edge.
struct ArrowTally {
    long turns = 0, wraps = 0, exactHalfTurns = 0, tilts = 0, clamps = 0;

    std::string check(int key, const SceneState& before) {
        const float rate = before.moveRate;
        std::ostringstream wrong;
        if (key == GLUT_KEY_LEFT || key == GLUT_KEY_RIGHT) {
            ++turns;
            float expected = before.azimuth + (key == GLUT_KEY_LEFT ? rate : -rate);
            if (expected > 180.0F) {
                expected -= 360.0F;
                ++wraps;
            } else if (expected < -180.0F) {
                expected += 360.0F;
                ++wraps;
            }
            exactHalfTurns += expected == 180.0F || expected == -180.0F ? 1 : 0;
            if (scene.azimuth != expected) {
                wrong << "azimuth " << before.azimuth << " turned by " << rate << " gave "
                      << scene.azimuth << ", not " << expected;
            }
        } else if (key == GLUT_KEY_UP || key == GLUT_KEY_DOWN) {
            ++tilts;
            float expected = before.elevation + (key == GLUT_KEY_UP ? rate : -rate);
            if (expected > 80.0F || expected < -80.0F) {
                expected = expected > 0 ? 80.0F : -80.0F;
                ++clamps;
            }
            if (scene.elevation != expected) {
                wrong << "elevation " << before.elevation << " tilted by " << rate << " gave "
                      << scene.elevation << ", not " << expected;
            }
        }
        return wrong.str();
    }
};

TEST_F(Stress, HundredThousandRandomKeysKeepEveryInvariant) {
    constexpr long events = 100000;
    constexpr int eventsPerFrame = 300;
    constexpr int highestResolution = 300;  // keeps the storm to seconds
    const unsigned seed = stressSeed();
    printf("key storm: seed %u (VANTREL_STRESS_SEED=%u replays it)\n", seed, seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> code(0, 255);
    std::bernoulli_distribution special(0.5);
    // Most special keys are arrows, and each stretch of the storm favours
    // one of them, so that the view turns round and round and runs into its
    // limits again and again instead of wandering near where it started.
    const int arrows[] = {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_UP, GLUT_KEY_DOWN};
    std::uniform_int_distribution<int> anyArrow(0, 3);
    std::bernoulli_distribution isArrow(0.8);
    std::bernoulli_distribution isFavoured(0.9);
    int favouredArrow = GLUT_KEY_LEFT;

    long keys = 0;
    long specialKeys = 0;
    long frames = 0;
    ArrowTally tally;
    for (long event = 0; event < events; ++event) {
        if (event % 1000 == 0) {
            favouredArrow = arrows[anyArrow(random)];
        }
        std::string what;
        if (special(random)) {
            int key = code(random);
            if (isArrow(random)) {
                key = isFavoured(random) ? favouredArrow : arrows[anyArrow(random)];
            }
            const SceneState before = scene;
            handleSpecialKey(key, 0, 0);
            ++specialKeys;
            what = "special key " + std::to_string(key);
            const std::string wrong = tally.check(key, before);
            ASSERT_EQ(wrong, "") << "after event " << event << " (" << what << "), seed " << seed;
        } else {
            int key = code(random);
            while (key == escapeKey || (key == 'M' && scene.capResolution >= highestResolution)) {
                key = code(random);
            }
            handleKey(static_cast<unsigned char>(key), 0, 0);
            ++keys;
            what = "key " + std::to_string(key);
        }
        const std::string broken = brokenInvariant();
        ASSERT_EQ(broken, "") << "after event " << event << " (" << what << "), seed " << seed;
        if (event % eventsPerFrame == eventsPerFrame - 1) {
            drawFrame();
            ++frames;
            ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR))
                << "frame after event " << event << ", seed " << seed;
            ASSERT_EQ(brokenLightW(), "") << "frame after event " << event << ", seed " << seed;
        }
    }
    printf(
        "key storm: %ld events (%ld keys, %ld special keys), %ld frames, "
        "cap resolution ended at %d, no invariant broken\n",
        events, keys, specialKeys, frames, scene.capResolution);
    printf(
        "key storm: %ld turns, %ld of them wrapping the azimuth, %ld landing on exactly +-180; "
        "%ld tilts, %ld of them stopped at +-80\n",
        tally.turns, tally.wraps, tally.exactHalfTurns, tally.tilts, tally.clamps);
    EXPECT_GE(tally.wraps, 20) << "the storm hardly reached the azimuth's wrap";
    EXPECT_GE(tally.clamps, 1000) << "the storm hardly reached the elevation's limits";
}

// The projection a window of that size must get, column by column: the
// 12 degree lens between 20 and 50, for the window's aspect ratio with a
// side of 0 counted as 1.
std::array<double, 16> perspectiveFor(int width, int height) {
    const double aspect = static_cast<double>(width == 0 ? 1 : width) / (height == 0 ? 1 : height);
    const double focal = 1 / std::tan(6.0 * M_PI / 180);
    const double near = 20;
    const double far = 50;
    return {focal / aspect,
            0,
            0,
            0,
            0,
            focal,
            0,
            0,
            0,
            0,
            (far + near) / (near - far),
            -1,
            0,
            0,
            2 * far * near / (near - far),
            0};
}

TEST_F(Stress, ResizeStormKeepsTheViewportAndTheProjectionItsAspectGives) {
    GLint maxViewport[2];
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    std::vector<std::pair<int, int>> sizes = {{0, 0},
                                              {0, 360},
                                              {640, 0},
                                              {1, 1},
                                              {maxViewport[0], maxViewport[1]},
                                              {maxViewport[0], 0},
                                              {0, maxViewport[1]},
                                              {1, maxViewport[1]}};
    std::mt19937 random(stressSeed());
    std::uniform_int_distribution<int> side(0, 4096);
    for (int k = 0; k < 300; ++k) {
        sizes.emplace_back(side(random), side(random));
    }
    for (const auto& [width, height] : sizes) {
        handleResize(width, height);
        drawFrame();
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        ASSERT_EQ(viewport[2], width) << width << " by " << height;
        ASSERT_EQ(viewport[3], height) << width << " by " << height;
        GLdouble projection[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        const std::array<double, 16> expected = perspectiveFor(width, height);
        for (int k = 0; k < 16; ++k) {
            ASSERT_NEAR(projection[k], expected[k], 1e-6 * std::fabs(expected[k]))
                << "projection entry " << k << " at " << width << " by " << height;
        }
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << width << " by " << height;
    }
    printf("resize storm: %zu sizes up to %d by %d, each followed by a frame\n", sizes.size(),
           maxViewport[0], maxViewport[1]);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own allocator replaces malloc's, and reports for itself.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

size_t heapInUse() {
    glFinish();
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST_F(Stress, CapOfTwoThousandDivisionsDrawsWholeAndKeepsNothing) {
    drawFrame();
    const size_t heapAtStart = heapInUse();
    for (int press = 6; press < 2000; ++press) {
        handleKey('M', 0, 0);
    }
    ASSERT_EQ(scene.capResolution, 2000);
    const long n = scene.capResolution;

    GLuint queries[2];
    glGenQueries(2, queries);
    glBeginQuery(GL_PRIMITIVES_GENERATED, queries[0]);
    glBeginQuery(GL_VERTICES_SUBMITTED_ARB, queries[1]);
    drawMushroomCap();
    glEndQuery(GL_VERTICES_SUBMITTED_ARB);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint64 primitives = 0;
    GLuint64 vertices = 0;
    glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &primitives);
    glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &vertices);
    glDeleteQueries(2, queries);

    // n strips of n - 1 quads and a fan of n triangles. GL's vertex count
    // also holds the few vertices Mesa sends again when its immediate-mode
    // buffer fills in the middle of a strip, two at a time.
    const auto sent = static_cast<GLuint64>(capVerticesSent(n));
    EXPECT_EQ(primitives, static_cast<GLuint64>(n * (n - 1) + n));
    EXPECT_GE(vertices, sent);
    EXPECT_EQ((vertices - sent) % 2, 0U);
    EXPECT_LT(vertices - sent, sent / 1000);

    // The program allocates nothing (a test of its object files checks
    // that); the GL driver's pools grow with the number of triangles once
    // and are then reused. Drawing the huge frame again must hold no more.
    drawFrame();
    const size_t heapAfterOne = heapInUse();
    drawFrame();
    drawFrame();
    const size_t heapAfterThree = heapInUse();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    printf(
        "cap at %ld: %llu primitives, %llu vertices counted by GL for %llu sent; "
        "heap in use (all of it the GL driver's): %.2f MiB at 6, %.2f MiB after one frame "
        "at 2000, %.2f MiB after three\n",
        n, static_cast<unsigned long long>(primitives), static_cast<unsigned long long>(vertices),
        static_cast<unsigned long long>(sent), heapAtStart / 1048576.0, heapAfterOne / 1048576.0,
        heapAfterThree / 1048576.0);
    EXPECT_LT(static_cast<double>(heapAfterThree) - static_cast<double>(heapAfterOne), 1 << 20);
}

long residentKiB() {
    FILE* statm = fopen("/proc/self/statm", "r");
    long pages = 0;
    long resident = 0;
    if (statm != nullptr) {
        if (fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST_F(Stress, TenThousandFramesKeepResidentMemoryFlat) {
    constexpr int frames = 10000;
    constexpr int warmUp = 500;
    const char keys[] = {'w', 'c', 's', '1', '2', '3', 'h', 'M', 'm', 'R', 'r'};
    const int specials[] = {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_UP, GLUT_KEY_DOWN};
    long afterWarmUp = 0;
    for (int frame = 0; frame < frames; ++frame) {
        handleKey(static_cast<unsigned char>(keys[frame % sizeof keys]), 0, 0);
        handleSpecialKey(specials[frame % 4], 0, 0);
        drawFrame();
        if (frame % 100 == 0) {
            glutMainLoopEvent();  // the window's own events, as the loop would
            ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "frame " << frame;
        }
        if (frame == warmUp) {
            afterWarmUp = residentKiB();
        }
    }
    const long atEnd = residentKiB();
    const double growth = 100.0 * (atEnd - afterWarmUp) / afterWarmUp;
    printf("soak: %d frames; resident %ld KiB after %d, %ld KiB at the end (%+.2f%%)\n", frames,
           afterWarmUp, warmUp, atEnd, growth);
    EXPECT_LT(growth, 5.0);
}

}  // namespace

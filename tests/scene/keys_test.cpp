// The keys, driven through the real handlers in a real window: each key's
// effect on the settings, on the GL context, and on whether a redraw is
// asked for.
#include <GL/freeglut.h>

#include <gtest/gtest.h>

#include <string>

#include "render/render.h"
#include "scene/scene_state.h"
#include "support/scene_window.h"

namespace {

class Keys : public SceneWindowTest {
  protected:
    // Presses a key and returns how many redraws it caused.
    int press(unsigned char key) {
        handleKey(key, 0, 0);
        return redrawsSinceLastCheck();
    }
    int pressSpecial(int key) {
        handleSpecialKey(key, 0, 0);
        return redrawsSinceLastCheck();
    }

    // The light positions as GL holds them; set by the frame, so draw one.
    float lightW(int i) {
        drawFrame();
        return glLightPositionW(i);
    }

    // Every toggle in the GL context agrees with its flag.
    static void expectGlAgreesWithScene(const std::string& after) {
        EXPECT_EQ(glDisagreementsWithScene(), "") << after;
    }
};

// The settings a key can change, compared as a whole.
bool sameSettings(const SceneState& a, const SceneState& b) {
    bool same = a.moveRate == b.moveRate && a.capResolution == b.capResolution &&
                a.azimuth == b.azimuth && a.elevation == b.elevation &&
                a.wireframeMode == b.wireframeMode && a.cullBackFaces == b.cullBackFaces &&
                a.smoothShading == b.smoothShading && a.directionalLights == b.directionalLights;
    for (int i = 0; i < lightCount; ++i) {
        same = same && a.lightOn[i] == b.lightOn[i] && a.lightPosition[i].w == b.lightPosition[i].w;
    }
    return same;
}

TEST_F(Keys, StartStateIsWireframeSmoothUnculledWithThreePositionalLights) {
    EXPECT_EQ(scene.wireframeMode, 1);
    EXPECT_EQ(scene.cullBackFaces, 0);
    EXPECT_TRUE(scene.smoothShading);
    EXPECT_FALSE(scene.directionalLights);
    expectGlAgreesWithScene("at start");
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    GLint cullFace = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    EXPECT_EQ(cullFace, GL_BACK);

    GLfloat value[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, value);
    EXPECT_FLOAT_EQ(value[0], 0.2F);
    EXPECT_FLOAT_EQ(value[3], 1.0F);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, value);
    EXPECT_EQ(value[0], 90.0F);
    glGetMaterialfv(GL_BACK, GL_SHININESS, value);
    EXPECT_EQ(value[0], 90.0F);
    // Written out, not read from the settings under test. Each light's
    // ambient is its diffuse colour; its specular is that colour too.
    const GLfloat colors[lightCount][3] = {
        {1.0F, 0.2F, 0.2F}, {1.0F, 1.0F, 1.0F}, {0.2F, 1.0F, 0.2F}};
    for (int i = 0; i < lightCount; ++i) {
        const GLenum parts[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
        for (const GLenum part : parts) {
            glGetLightfv(lightName[i], part, value);
            EXPECT_EQ(value[0], colors[i][0]) << "light " << i << ", part " << part;
            EXPECT_EQ(value[1], colors[i][1]) << "light " << i << ", part " << part;
            EXPECT_EQ(value[2], colors[i][2]) << "light " << i << ", part " << part;
            EXPECT_EQ(value[3], 1.0F) << "light " << i << ", part " << part;
        }
        EXPECT_EQ(lightW(i), 1.0F) << "light " << i;
    }
}

struct ToggleCase {
    unsigned char key;
    bool (*isOn)();  // the flag the key flips, read from the scene
};

TEST_F(Keys, EachToggleFlipsItsFlagAndTheGlStateAndRedrawsBothWays) {
    const ToggleCase cases[] = {
        {'w', [] { return scene.wireframeMode == 1; }},
        {'c', [] { return scene.cullBackFaces == 1; }},
        {'s', [] { return scene.smoothShading; }},
        {'1', [] { return scene.lightOn[0]; }},
        {'2', [] { return scene.lightOn[1]; }},
        {'3', [] { return scene.lightOn[2]; }},
        {'h', [] { return scene.directionalLights; }},
    };
    for (const ToggleCase& c : cases) {
        const std::string key(1, static_cast<char>(c.key));
        const bool before = c.isOn();
        for (int round = 1; round <= 2; ++round) {
            const std::string after = "after " + key + " pressed " + std::to_string(round);
            EXPECT_EQ(press(c.key), 1) << after;
            EXPECT_EQ(c.isOn(), round == 1 ? !before : before) << after;
            expectGlAgreesWithScene(after);
        }
    }
}

TEST_F(Keys, LightsGoDirectionalAndBackWithH) {
    const float wAfterPress[] = {0.0F, 1.0F};
    for (int round = 0; round < 2; ++round) {
        press('h');
        for (int i = 0; i < lightCount; ++i) {
            const std::string after =
                "light " + std::to_string(i) + " after h pressed " + std::to_string(round + 1);
            EXPECT_EQ(scene.lightPosition[i].w, wAfterPress[round]) << after;
            EXPECT_EQ(lightW(i), wAfterPress[round]) << after;
            EXPECT_EQ(scene.lightPosition[i].y, 5.0F) << after;  // only w ever changes
        }
    }
}

TEST_F(Keys, UnlistedKeysChangeNothingAndDoNotRedraw) {
    const std::string unlisted = "CWSH0456789aqx ";
    const SceneState start = scene;
    for (const char key : unlisted) {
        EXPECT_EQ(press(static_cast<unsigned char>(key)), 0) << "key '" << key << "'";
    }
    const unsigned char codes[] = {0, 13, 127, 128, 255};
    for (const unsigned char code : codes) {
        EXPECT_EQ(press(code), 0) << "key code " << int(code);
    }
    EXPECT_TRUE(sameSettings(scene, start));
    expectGlAgreesWithScene("after the unlisted keys");
}

TEST_F(Keys, RateKeysStopAtTheirBoundsAndNeverRedraw) {
    const float raised[] = {4.5F, 6.75F, 10.0F, 10.0F};
    for (const float expected : raised) {
        EXPECT_EQ(press('R'), 0);
        EXPECT_EQ(scene.moveRate, expected);
    }

    scene.moveRate = 3.0F;
    float rate = 3.0F;
    for (int presses = 1; presses <= 8; ++presses) {
        EXPECT_EQ(press('r'), 0);
        rate = static_cast<float>(rate * 0.6666666666666666);
        EXPECT_EQ(scene.moveRate, rate) << presses << " presses of r";
        EXPECT_GT(scene.moveRate, 0.1F) << presses << " presses of r";
    }
    EXPECT_FLOAT_EQ(scene.moveRate, 3.0F * 256 / 6561);
    for (int presses = 9; presses <= 11; ++presses) {
        EXPECT_EQ(press('r'), 0);
        EXPECT_EQ(scene.moveRate, 0.1F) << presses << " presses of r";
    }
}

TEST_F(Keys, CapResolutionRisesWithoutLimitAndStopsAtThreeStillRedrawing) {
    for (int expected = 5; expected >= 3; --expected) {
        EXPECT_EQ(press('m'), 1);
        EXPECT_EQ(scene.capResolution, expected);
    }
    EXPECT_EQ(press('m'), 1);  // at 3 it stays, and still redraws
    EXPECT_EQ(scene.capResolution, 3);
    // No upper limit, not even past the 4096 rows of the cap's table. Only
    // the setting is checked: no frame is drawn, since the test window's
    // display callback only counts the redraws the presses ask for.
    for (int k = 0; k < 4200; ++k) {
        press('M');
    }
    EXPECT_EQ(scene.capResolution, 4203);
}

struct TurnCase {
    int key;
    int presses;
    float* angle;
    float expected;
};

TEST_F(Keys, ArrowsTurnByTheRateWrappingTheAzimuthAndClampingTheElevation) {
    const TurnCase cases[] = {
        {GLUT_KEY_LEFT, 60, &scene.azimuth, 180.0F},  // exactly 180 stays
        {GLUT_KEY_LEFT, 61, &scene.azimuth, -177.0F},
        {GLUT_KEY_RIGHT, 60, &scene.azimuth, -180.0F},
        {GLUT_KEY_RIGHT, 61, &scene.azimuth, 177.0F},
        {GLUT_KEY_UP, 26, &scene.elevation, 78.0F},
        {GLUT_KEY_UP, 27, &scene.elevation, 80.0F},
        {GLUT_KEY_UP, 40, &scene.elevation, 80.0F},
        {GLUT_KEY_DOWN, 27, &scene.elevation, -80.0F},
        {GLUT_KEY_DOWN, 40, &scene.elevation, -80.0F},
    };
    for (const TurnCase& c : cases) {
        scene.azimuth = 0.0F;
        scene.elevation = 0.0F;
        for (int k = 0; k < c.presses; ++k) {
            ASSERT_EQ(pressSpecial(c.key), 1);
        }
        EXPECT_EQ(*c.angle, c.expected) << c.presses << " presses of special key " << c.key;
    }
}

TEST_F(Keys, EverySpecialKeyRedrawsButOnlyTheArrowsChangeAnything) {
    const SceneState start = scene;
    const int unlisted[] = {GLUT_KEY_F1,
                            GLUT_KEY_F12,
                            GLUT_KEY_PAGE_UP,
                            GLUT_KEY_HOME,
                            GLUT_KEY_INSERT,
                            GLUT_KEY_SHIFT_L,
                            GLUT_KEY_CTRL_R,
                            GLUT_KEY_ALT_L,
                            0,
                            99,
                            104,
                            255};
    for (const int key : unlisted) {
        EXPECT_EQ(pressSpecial(key), 1) << "special key " << key;
    }
    EXPECT_TRUE(sameSettings(scene, start));
}

// The GL state the keys' toggles mirror, as one string to compare.
std::string mirroredGlState() {
    GLint polygonMode[2];
    GLint shadeModel = 0;
    GLint localViewer = 0;
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
    std::string state = std::to_string(polygonMode[0]) + " " + std::to_string(polygonMode[1]) +
                        " " + std::to_string(shadeModel) + " " + std::to_string(localViewer) + " " +
                        std::to_string(glIsEnabled(GL_CULL_FACE));
    for (int i = 0; i < lightCount; ++i) {
        state += " " + std::to_string(glIsEnabled(lightName[i]));
    }
    return state;
}

// A renderer that reads the scene at every frame gets the same scene and the
// same redraws from handleSceneKey, and no GL call that mirrors a toggle:
// several of those are errors in a core-profile context.
TEST_F(Keys, SceneKeysChangeTheSceneAsTheKeysDoButLeaveGlAlone) {
    const std::string keys = "123cwshMmRrCW0 ";
    for (const char key : keys) {
        const unsigned char code = static_cast<unsigned char>(key);
        const SceneState before = scene;
        const std::string glBefore = mirroredGlState();
        handleSceneKey(code, 0, 0);
        const int sceneRedraws = redrawsSinceLastCheck();
        const SceneState afterSceneKey = scene;
        EXPECT_EQ(mirroredGlState(), glBefore) << "key '" << key << "'";

        scene = before;
        EXPECT_EQ(press(code), sceneRedraws) << "key '" << key << "'";
        EXPECT_TRUE(sameSettings(scene, afterSceneKey)) << "key '" << key << "'";
        EXPECT_EQ(scene.moveRate, afterSceneKey.moveRate) << "key '" << key << "'";
        expectGlAgreesWithScene(std::string("after '") + key + "'");
    }
}

}  // namespace

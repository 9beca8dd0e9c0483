// The lab's call list made on real fixed-function GL: from the program's
// own states it draws vantrel's very frames, and every value of a lab
// state reaches GL's context as the state holds it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/lab_gl.h"
#include "render/render.h"
#include "lab/link.h"
#include "lab/scene_switches.h"
#include "support/scene_window.h"

namespace {

struct KeyState {
    const char* name;
    const char* keys;
    int leftPresses, upPresses;  // negative: Right, Down
};

void PrintTo(const KeyState& state, std::ostream* out) {
    *out << state.name;
}

class LabCalls : public SceneWindowTest {
  protected:
    Image drawnByLab(const LabState& state) {
        runLabFrame(labCalls(state));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return readFrame();
    }
};

class LabCallsInAKeyState : public LabCalls, public ::testing::WithParamInterface<KeyState> {};

// What the keys reach: each switch, the view turned, the cap's resolution.
const KeyState keyStates[] = {
    {"start", "", 0, 0},
    {"filled", "w", 0, 0},
    {"flat_filled", "ws", 0, 0},
    {"flat_wireframe", "s", 0, 0},
    {"directional_filled", "wh", 0, 0},
    {"lights_off", "w13", 0, 0},
    {"turned_filled", "w", 10, 5},
    {"culled_from_below", "wc", 0, -10},
    {"cap_resolution_3_filled", "mmmw", 0, 10},
    {"cap_resolution_20", "MMMMMMMMMMMMMM", -7, 3},
};

// The key state's frame as vantrel draws it, then as the lab's calls draw
// it in the same context: the same pixels, every one.
TEST_P(LabCallsInAKeyState, DrawVantrelsOwnFrame) {
    const KeyState& state = GetParam();
    for (const char* key = state.keys; *key != '\0'; ++key) {
        handleKey(static_cast<unsigned char>(*key), 0, 0);
    }
    for (int k = 0; k < std::abs(state.leftPresses); ++k) {
        handleSpecialKey(state.leftPresses > 0 ? GLUT_KEY_LEFT : GLUT_KEY_RIGHT, 0, 0);
    }
    for (int k = 0; k < std::abs(state.upPresses); ++k) {
        handleSpecialKey(state.upPresses > 0 ? GLUT_KEY_UP : GLUT_KEY_DOWN, 0, 0);
    }
    const Image vantrel = drawAndReadFrame();

    LabState lab = labStart();
    followScene(lab, scene);
    const Image labFrame = drawnByLab(lab);
    const ImageDifference difference = compareImages(vantrel, labFrame, 0);
    ASSERT_TRUE(difference.sameSize);
    EXPECT_EQ(difference.differingPixels, 0)
        << "largest difference " << difference.largestChannelDifference << "; link "
        << writeLabLink(lab);
}

INSTANTIATE_TEST_SUITE_P(States, LabCallsInAKeyState, ::testing::ValuesIn(keyStates),
                         [](const ::testing::TestParamInfo<KeyState>& info) {
                             return std::string(info.param.name);
                         });

void expectValues(const char* what, const float* got, const float* expected, int count) {
    for (int k = 0; k < count; ++k) {
        EXPECT_FLOAT_EQ(got[k], expected[k]) << what << " [" << k << "]";
    }
}

// Every value changed from the start, made by the calls, read back from
// the context. The positions are sent before the view transform, so GL
// keeps them as written.
TEST_F(LabCalls, EveryValueReachesTheContext) {
    const LabLinkReading reading = readLabLink(
        "wireframeMode=0&cullBackFaces=1&smoothShading=0&lightOn=1,0,1&lightsBeforeView=1&"
        "GL_LIGHT0.GL_POSITION=1,2,3,0&GL_LIGHT0.GL_AMBIENT=0.1,0.2,0.3,0.4&"
        "GL_LIGHT0.GL_DIFFUSE=0.5,0.6,0.7,0.8&GL_LIGHT0.GL_SPECULAR=0.9,1,1.1,1.2&"
        "GL_LIGHT0.GL_SPOT_DIRECTION=0,-1,0.5&GL_LIGHT0.GL_SPOT_EXPONENT=7&"
        "GL_LIGHT0.GL_SPOT_CUTOFF=33&GL_LIGHT0.GL_CONSTANT_ATTENUATION=0.5&"
        "GL_LIGHT0.GL_LINEAR_ATTENUATION=0.25&GL_LIGHT0.GL_QUADRATIC_ATTENUATION=0.125&"
        "GL_LIGHT2.GL_SPOT_CUTOFF=90&GL_LIGHT2.GL_POSITION=-1,-2,-3,1&"
        "GL_LIGHT_MODEL_AMBIENT=0.3,0.2,0.1,0&GL_LIGHT_MODEL_LOCAL_VIEWER=1&"
        "GL_LIGHT_MODEL_TWO_SIDE=1&GL_NORMALIZE=0&figure.GL_AMBIENT=0.1,0.2,0.3,1&"
        "figure.GL_DIFFUSE=0.4,0.5,0.6,1&figure.GL_SPECULAR=0.7,0.8,0.9,1&"
        "figure.GL_EMISSION=0.2,0.1,0,1&figure.GL_SHININESS=12.5");
    ASSERT_TRUE(reading.problems.empty()) << describeLinkProblems(reading.problems);
    const LabState& s = reading.state;
    drawnByLab(s);

    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    EXPECT_EQ(mode[1], GL_FILL);
    GLint shadeModel = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    EXPECT_EQ(shadeModel, GL_FLAT);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_NORMALIZE), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);
    GLint flag = -1;
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &flag);
    EXPECT_EQ(flag, GL_TRUE);
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &flag);
    EXPECT_EQ(flag, GL_TRUE);
    GLfloat values[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, values);
    expectValues("GL_LIGHT_MODEL_AMBIENT", values, s.lightModel.ambient, 4);

    const GLenum lights[labLightCount] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2};
    for (int i = 0; i < labLightCount; ++i) {
        const LabLight& l = s.lights[i];
        EXPECT_EQ(glIsEnabled(lights[i]) == GL_TRUE, s.switches.lightOn[i]) << i;
        const struct {
            GLenum name;
            const float* expected;
            int count;
        } parameters[] = {
            {GL_POSITION, l.position, 4},
            {GL_AMBIENT, l.ambient, 4},
            {GL_DIFFUSE, l.diffuse, 4},
            {GL_SPECULAR, l.specular, 4},
            {GL_SPOT_DIRECTION, l.spotDirection, 3},
            {GL_SPOT_EXPONENT, &l.spotExponent, 1},
            {GL_SPOT_CUTOFF, &l.spotCutoff, 1},
            {GL_CONSTANT_ATTENUATION, &l.constantAttenuation, 1},
            {GL_LINEAR_ATTENUATION, &l.linearAttenuation, 1},
            {GL_QUADRATIC_ATTENUATION, &l.quadraticAttenuation, 1},
        };
        for (const auto& p : parameters) {
            glGetLightfv(lights[i], p.name, values);
            expectValues(
                ("light " + std::to_string(i) + " parameter " + std::to_string(p.name)).c_str(),
                values, p.expected, p.count);
        }
    }

    // The figure is drawn last: its material is the one left, on both faces.
    const LabMaterial& m = s.material(LabObject::figure);
    for (const GLenum face : {GL_FRONT, GL_BACK}) {
        const struct {
            GLenum name;
            const float* expected;
            int count;
        } parameters[] = {{GL_AMBIENT, m.ambient, 4},
                          {GL_DIFFUSE, m.diffuse, 4},
                          {GL_SPECULAR, m.specular, 4},
                          {GL_EMISSION, m.emission, 4},
                          {GL_SHININESS, &m.shininess, 1}};
        for (const auto& p : parameters) {
            glGetMaterialfv(face, p.name, values);
            expectValues(
                ("face " + std::to_string(face) + " parameter " + std::to_string(p.name)).c_str(),
                values, p.expected, p.count);
        }
    }
}

// The lab's set-up made after another state's leaves nothing of it behind:
// a page changes its state many times in one context.
TEST_F(LabCalls, ASetUpUndoesTheStateBeforeIt) {
    const LabState start = labStart();
    const Image first = drawnByLab(start);
    drawnByLab(readLabLink("wireframeMode=0&cullBackFaces=1&smoothShading=0&lightOn=0,0,0&"
                           "GL_LIGHT1.GL_SPOT_CUTOFF=10&GL_LIGHT_MODEL_TWO_SIDE=1&GL_NORMALIZE=0&"
                           "GL_LIGHT_MODEL_LOCAL_VIEWER=1&GL_LIGHT0.GL_QUADRATIC_ATTENUATION=1")
                   .state);
    const ImageDifference difference = compareImages(first, drawnByLab(start), 0);
    EXPECT_EQ(difference.differingPixels, 0);
}

}  // namespace

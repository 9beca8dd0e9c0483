// A pixel explained: the equation's own shader gives each term at the
// point the pixel shows, drawn into a float target one term at a time.
// The terms add up to the pixel shown per pixel, and each agrees with
// what GL holds of the lights (their eye-space places, read back from the
// context) and with the state's colours.
#include "platform/gl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "lab/link.h"
#include "render/lighting_shader.h"
#include "support/explain_cases.h"
#include "support/explanation_text.h"
#include "support/lab_gl.h"
#include "support/scene_window.h"
#include "support/twin_explain.h"

namespace {

// Lines cover few pixels, and finding the nearest one lit is vantrel-core's
// test's: the twin explains the cases on faces.
std::vector<ExplainCase> casesOnFaces() {
    std::vector<ExplainCase> cases;
    for (const ExplainCase& c : explainCases) {
        if (!c.nearestLit) {
            cases.push_back(c);
        }
    }
    return cases;
}

class Explain : public SceneWindowTest, public ::testing::WithParamInterface<ExplainCase> {
  protected:
    // The twin's per-pixel program, and the state drawn with it into `shown`;
    // 0, with a failure, if the program does not build. `point` of the
    // scene lands at (x, y) of the picture, from the top left, which must
    // be in it.
    GLuint drawnPerPixel(const LabState& state, const double point[3], Image& shown, int& x,
                         int& y) {
        char complaint[4096] = "";
        const GLuint perPixel =
            buildLightingProgram(lightingShaders(true), complaint, sizeof complaint);
        EXPECT_NE(perPixel, 0U) << complaint;
        if (perPixel == 0) {
            return 0;
        }
        const GlCallList calls = labCalls(state);
        glUseProgram(perPixel);
        runGlCalls(calls.setUp);
        tellShaderWhichLightsAreOn(perPixel);
        runGlCalls(calls.frame);
        glFinish();
        shown = readFrame();
        projectToImage(point[0], point[1], point[2], x, y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < shown.width && y < shown.height);
        return x >= 0 && y >= 0 && x < shown.width && y < shown.height ? perPixel : 0;
    }

    void TearDown() override {
        glUseProgram(0);
        SceneWindowTest::TearDown();
    }
};

void expectNear3(const char* what, const float* got, const float* expected) {
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(got[c], expected[c], 1e-4 + 1e-4 * std::fabs(expected[c]))
            << what << "[" << c << "]";
    }
}

TEST_P(Explain, TermsAddUpToThePixelShownAndAgreeWithGl) {
    const ExplainCase& c = GetParam();
    const LabLinkReading reading = readLabLink(c.link);
    ASSERT_TRUE(reading.problems.empty()) << describeLinkProblems(reading.problems);
    const LabState& state = reading.state;
    // The picture per pixel, and where the point lands in it.
    Image shown;
    int x = 0;
    int y = 0;
    const GLuint perPixel = drawnPerPixel(state, c.point, shown, x, y);
    ASSERT_NE(perPixel, 0U);
    const Pixel pixel = shown.at(x, y);
    // Where GL keeps the lights, as the frame sent them.
    GLfloat lightAt[labLightCount][4];
    for (int i = 0; i < labLightCount; ++i) {
        glGetLightfv(GL_LIGHT0 + i, GL_POSITION, lightAt[i]);
    }

    const PixelExplanation e = explainPixel(perPixel, state, x, shown.height - 1 - y);
    glDeleteProgram(perPixel);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    printf("%s", describeExplanation(e).c_str());
    EXPECT_EQ(explanation_text::problemsOfText(e, state), "");
    ASSERT_EQ(e.hit, c.hit);
    EXPECT_NEAR(e.rgb[0], pixel.red, 1);
    EXPECT_NEAR(e.rgb[1], pixel.green, 1);
    EXPECT_NEAR(e.rgb[2], pixel.blue, 1);
    if (c.hit == LabHit::background) {
        return;
    }

    const LabMaterial& m = state.material(static_cast<LabObject>(static_cast<int>(c.hit) - 2));
    float sum[3];
    for (int k = 0; k < 3; ++k) {
        sum[k] = m.emission[k] + state.lightModel.ambient[k] * m.ambient[k];
    }
    expectNear3("emission", e.emission, m.emission);
    for (int i = 0; i < labLightCount; ++i) {
        const LabLightTerms& l = e.lights[i];
        const LabLight& light = state.lights[i];
        if (!state.switches.lightOn[i] || l.spot == 0) {
            continue;
        }
        float toLight[3];
        for (int k = 0; k < 3; ++k) {
            toLight[k] = lightAt[i][3] != 0 ? lightAt[i][k] - e.eye[k] : lightAt[i][k];
        }
        // In double: the square of a light's distance at 1e20 is beyond a float.
        const double d =
            std::sqrt(double{toLight[0]} * toLight[0] + double{toLight[1]} * toLight[1] +
                      double{toLight[2]} * toLight[2]);
        const auto facing = static_cast<float>(
            (e.normal[0] * toLight[0] + e.normal[1] * toLight[1] + e.normal[2] * toLight[2]) / d);
        EXPECT_NEAR(l.normalDotLight, facing, 1e-4) << "light " << i;
        if (lightAt[i][3] != 0) {
            // With no fall-off at all the equation takes the largest
            // factor it can, one over the smallest full float.
            const double fallOff = light.constantAttenuation + light.linearAttenuation * d +
                                   light.quadraticAttenuation * d * d;
            const double attenuation = fallOff == 0 ? 1 / double{FLT_MIN} : 1 / fallOff;
            EXPECT_NEAR(l.attenuation, attenuation, 1e-5 * std::max(1.0, attenuation))
                << "light " << i;
        }
        float ambient[3];
        float diffuse[3];
        for (int k = 0; k < 3; ++k) {
            ambient[k] = light.ambient[k] * m.ambient[k];
            diffuse[k] = std::max(facing, 0.0F) * light.diffuse[k] * m.diffuse[k];
            sum[k] += l.attenuation * l.spot * (ambient[k] + diffuse[k] + l.specular[k]);
        }
        expectNear3("ambient", l.ambient, ambient);
        expectNear3("diffuse", l.diffuse, diffuse);
        EXPECT_NEAR(l.highlight, std::pow(std::max(l.normalDotHalf, 0.0F), m.shininess),
                    1e-4 + 1e-4 * l.highlight);
    }
    expectNear3("sum", e.sum, sum);
    EXPECT_NE(describeExplanation(e).find(std::string("The ") + labHitName(c.hit)),
              std::string::npos);
}

// Beyond a float: a light with no fall-off at all is as bright as a float
// holds, and without GL_NORMALIZE the figure's stretched normals raise
// N.H above 1, which to the power 128 no float holds: infinite, and where a
// specular channel is 0, times infinity not a number. The words say so,
// and the colour is three levels, that of the pixel where it is a number.
TEST_F(Explain, BeyondAFloatTheWordsSaySoAndTheColourIsThreeLevels) {
    const LabLinkReading reading = readLabLink(
        "wireframeMode=0&GL_NORMALIZE=0&figure.GL_SHININESS=128&figure.GL_SPECULAR=1,0,1,1&"
        "GL_LIGHT1.GL_CONSTANT_ATTENUATION=0&GL_LIGHT1.GL_LINEAR_ATTENUATION=0&"
        "GL_LIGHT1.GL_QUADRATIC_ATTENUATION=0");
    ASSERT_TRUE(reading.problems.empty()) << describeLinkProblems(reading.problems);
    const LabState& state = reading.state;
    Image shown;
    int x = 0;
    int y = 0;
    const double figureTop[3] = {-2.5, 3.5, 0.5};  // facing the white light
    const GLuint perPixel = drawnPerPixel(state, figureTop, shown, x, y);
    ASSERT_NE(perPixel, 0U);
    const Pixel pixel = shown.at(x, y);
    const PixelExplanation e = explainPixel(perPixel, state, x, shown.height - 1 - y);
    glDeleteProgram(perPixel);
    const std::string text = describeExplanation(e);
    printf("%s", text.c_str());
    ASSERT_EQ(e.hit, LabHit::figure);
    EXPECT_TRUE(std::any_of(std::begin(e.lights), std::end(e.lights), [](const LabLightTerms& l) {
        return std::isinf(l.highlight);
    })) << "the case no longer reaches infinity";
    EXPECT_TRUE(std::isnan(e.sum[1])) << "the case no longer gives no number";
    EXPECT_NE(text.find("infinite"), std::string::npos);
    EXPECT_NE(text.find("not a number"), std::string::npos);
    EXPECT_EQ(explanation_text::problemsOfText(e, state), "");
    const int shownLevels[3] = {pixel.red, pixel.green, pixel.blue};
    for (int c = 0; c < 3; ++c) {
        EXPECT_GE(e.rgb[c], 0);
        EXPECT_LE(e.rgb[c], 255);
        if (!std::isnan(e.sum[c])) {
            EXPECT_NEAR(e.rgb[c], shownLevels[c], 1) << "channel " << c;
        }
    }
    const std::string json = explanationAsJson(e);
    EXPECT_NE(json.find("\"rgb\":\"" + std::to_string(e.rgb[0]) + "," + std::to_string(e.rgb[1]) +
                        "," + std::to_string(e.rgb[2]) + "\""),
              std::string::npos)
        << json;
}

INSTANTIATE_TEST_SUITE_P(Pixels, Explain, ::testing::ValuesIn(casesOnFaces()),
                         [](const ::testing::TestParamInfo<ExplainCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

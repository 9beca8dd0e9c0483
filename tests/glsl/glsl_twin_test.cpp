// The GLSL twin's shader against fixed-function lighting: the same states
// drawn both ways in one real context must give the same picture, and a
// shader with a wrong term must not. A shader that fails at any step of
// its build ends the build, and the real twin, with GL's log.
#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/lighting_shader.h"
#include "render/render.h"
#include "scene/scene_state.h"
#include "support/program.h"
#include "support/scene_window.h"
#include "support/shader_window.h"
#include "support/states.h"

#ifndef VANTREL_BROKEN_TWIN
#error "VANTREL_BROKEN_TWIN must name the twin built with a broken shader"
#endif

namespace {

class Twin : public ShaderWindowTest {
  protected:
    static void reach(const char* name) {
        pressState(stateNamed(name), handleKey, handleSpecialKey, handleResize);
    }

    Image drawnBy(GLuint program) {
        glUseProgram(program);
        if (program != 0) {
            tellShaderWhichLightsAreOn(program);
        }
        Image image = drawAndReadFrame();
        glUseProgram(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return image;
    }
};

// Every state the golden frames show, and the rest of what the keys reach.
const char* const states[] = {
    "start",
    "filled",
    "flat",
    "flat_wireframe",
    "directional",
    "directional_wireframe",
    "red_light_off_turned",
    "red_and_green",
    "red_and_white",
    "white_only",
    "no_lights",
    "turned_filled",
    "from_below_culled",
    "cap_resolution_3_filled",
    "cap_resolution_20",
    "cap_resolution_103_filled",
    "resized_filled",
    "directional_flat_turned_filled",
};

class FixedFunctionAndShader : public Twin, public ::testing::WithParamInterface<const char*> {};

TEST_P(FixedFunctionAndShader, DrawTheSamePicture) {
    const GLuint shader = build(lightingShaders(false));
    ASSERT_NE(shader, 0U);
    reach(GetParam());
    const Image fixedFunction = drawnBy(0);
    const Image shaded = drawnBy(shader);
    glDeleteProgram(shader);

    const ImageDifference beyond = compareImages(fixedFunction, shaded, allowedLevels);
    const ImageDifference any = compareImages(fixedFunction, shaded, 0);
    const long allowed = static_cast<long>(allowedShare * shaded.width * shaded.height);
    printf("%s: %ld pixels differ, by %d levels at most\n", GetParam(), any.differingPixels,
           any.largestChannelDifference);
    ASSERT_TRUE(any.sameSize);
    EXPECT_EQ(beyond.differingPixels, 0) << "largest difference " << any.largestChannelDifference;
    EXPECT_LE(any.differingPixels, allowed);
}

INSTANTIATE_TEST_SUITE_P(States, FixedFunctionAndShader, ::testing::ValuesIn(states),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// A term of the equation written wrongly: one line of the shader replaced.
struct WrongTerm {
    const char* name;
    const char* written;
    const char* wrongly;
};

const WrongTerm wrongTerms[] = {
    {"specular_left_out", "highlight * lights[i].specular.rgb * material.specular.rgb",
     "vec3(0.0)"},
    {"local_viewer", "lightModel.localViewer ? local_viewer(eye) : vec3(0.0, 0.0, 1.0)",
     "local_viewer(eye)"},
    {"every_light_positional", "positional ? position.xyz - eye : position.xyz",
     "position.xyz - eye"},
    {"normal_not_renormalised", "normalizeNormals ? normalize(normal) : normal", "normal"},
};

TEST_F(Twin, AShaderWithAWrongTermDrawsAnotherPicture) {
    for (const WrongTerm& term : wrongTerms) {
        // The term is in the equation, in the file that fills its structs
        // or in the vertex shader.
        std::string equation = lightingEquation.text;
        std::string state = fixedFunctionState.text;
        std::string vertex = perVertexShader.text;
        std::string& text = equation.find(term.written) != std::string::npos ? equation
                            : state.find(term.written) != std::string::npos  ? state
                                                                             : vertex;
        const size_t at = text.find(term.written);
        ASSERT_NE(at, std::string::npos) << term.name << ": the shader no longer says that";
        text.replace(at, strlen(term.written), term.wrongly);
        LightingShaders shaders = lightingShaders(false);
        shaders.equation.text = equation.c_str();
        shaders.state.text = state.c_str();
        shaders.vertex.text = vertex.c_str();
        const GLuint wrong = build(shaders);
        ASSERT_NE(wrong, 0U) << term.name;

        // Seen filled, with positional lights and then directional ones.
        long worst = 0;
        for (const unsigned char key : {'w', 'h'}) {
            handleKey(key, 0, 0);
            const ImageDifference difference =
                compareImages(drawnBy(0), drawnBy(wrong), allowedLevels);
            worst = std::max(worst, difference.differingPixels);
        }
        glDeleteProgram(wrong);
        handleKey('w', 0, 0);  // back to the start state
        handleKey('h', 0, 0);
        printf("%s: %ld pixels differ by more than %d level\n", term.name, worst, allowedLevels);
        EXPECT_GT(worst, 0) << term.name << " draws the same picture as fixed function";
    }
}

// The part of the frame the mushroom's cap covers, from the start view.
Image capArea(const Image& frame, int left, int top, int right, int bottom) {
    Image area;
    area.width = right - left;
    area.height = bottom - top;
    for (int y = top; y < bottom; ++y) {
        const auto row = frame.rgb.begin() + (static_cast<long>(y) * frame.width + left) * 3;
        area.rgb.insert(area.rgb.end(), row, row + area.width * 3);
    }
    return area;
}

// Per pixel, the cap's highlight shows even on a coarse mesh; on a fine
// mesh per vertex and per pixel nearly agree. (The floor, one quad, and the
// figure differ at any resolution: only the cap is compared.)
TEST_F(Twin, PerPixelLightingCatchesTheHighlightPerVertexMisses) {
    const GLuint perVertex = build(lightingShaders(false));
    const GLuint perPixel = build(lightingShaders(true));
    ASSERT_NE(perVertex, 0U);
    ASSERT_NE(perPixel, 0U);
    handleKey('w', 0, 0);
    auto capDifference = [&] {
        const Image vertexLit = drawnBy(perVertex);
        const Image pixelLit = drawnBy(perPixel);
        // The cap spans x 0 to 4, y 1.26 to 2 and z -1 to 1 in the scene.
        int left = 0, top = 0, right = 0, bottom = 0;
        projectToImage(0, 2, 1, left, top);
        projectToImage(4, 1.26, 1, right, bottom);
        return compareImages(capArea(vertexLit, left, top, right, bottom),
                             capArea(pixelLit, left, top, right, bottom), 8);
    };
    const ImageDifference coarse = capDifference();
    for (int press = 6; press < 200; ++press) {
        handleKey('M', 0, 0);
    }
    const ImageDifference fine = capDifference();
    glDeleteProgram(perVertex);
    glDeleteProgram(perPixel);
    printf(
        "per vertex against per pixel, filled, on the cap: %ld pixels differ by more than 8 "
        "levels at resolution 6 (largest difference %d), %ld at 200 (largest %d)\n",
        coarse.differingPixels, coarse.largestChannelDifference, fine.differingPixels,
        fine.largestChannelDifference);
    EXPECT_GT(coarse.differingPixels, 10 * fine.differingPixels);
}

// A shader that fails at one step of building the program: a stage that
// does not compile, or stages that compile and do not link. Each must end
// the build with GL's log and the files it came from, in either mode.
enum class Step { vertexCompile, fragmentCompile, link };

struct FailingStep {
    const char* name;
    bool perPixel;
    Step step;
    const char* complaint;  // how the complaint starts
};

void PrintTo(const FailingStep& failing, std::ostream* out) {
    *out << failing.name;
}

const FailingStep failingSteps[] = {
    {"per_vertex_vertex_stage", false, Step::vertexCompile,
     "glsl/per_vertex.vert, with glsl/lighting.glsl and glsl/fixed_function_state.glsl in front, "
     "does not compile:\n"},
    {"per_vertex_fragment_stage", false, Step::fragmentCompile,
     "glsl/per_vertex.frag does not compile:\n"},
    {"per_vertex_link", false, Step::link,
     "glsl/per_vertex.vert and glsl/per_vertex.frag do not link:\n"},
    {"per_pixel_vertex_stage", true, Step::vertexCompile,
     "glsl/per_pixel.vert does not compile:\n"},
    {"per_pixel_fragment_stage", true, Step::fragmentCompile,
     "glsl/per_pixel.frag, with glsl/lighting.glsl and glsl/fixed_function_state.glsl in front, "
     "does not compile:\n"},
    {"per_pixel_link", true, Step::link,
     "glsl/per_pixel.vert and glsl/per_pixel.frag do not link:\n"},
};

// A stage's main made to fail: an undeclared name stops the compiler; a
// function declared and never defined compiles, and stops the linker.
const char* const undeclared = "undeclaredBrightness";
const char* const undefined = "shadeNowhere";

std::string brokenStage(const char* text, Step step) {
    std::string stage = text;
    const size_t at = stage.find("void main() {");
    if (at == std::string::npos) {
        return stage;
    }
    if (step == Step::link) {
        stage.insert(at + strlen("void main() {"), std::string("\n    ") + undefined + "();");
        stage.insert(at, std::string("void ") + undefined + "();\n");
    } else {
        stage.insert(at + strlen("void main() {"), std::string("\n    ") + undeclared + " = 1.0;");
    }
    return stage;
}

class StageFailure : public Twin, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(StageFailure, EndsTheBuildWithTheLogAndTheFiles) {
    const FailingStep& failing = GetParam();
    LightingShaders shaders = lightingShaders(failing.perPixel);
    ShaderFile& broken = failing.step == Step::fragmentCompile ? shaders.fragment : shaders.vertex;
    const std::string text = brokenStage(broken.text, failing.step);
    ASSERT_NE(text, broken.text) << broken.name << " has no main to break";
    broken.text = text.c_str();

    char complaint[4096] = "";
    const GLuint program = buildLightingProgram(shaders, complaint, sizeof complaint);
    EXPECT_EQ(program, 0U) << "built in spite of the broken " << broken.name;
    const std::string said = complaint;
    EXPECT_EQ(said.substr(0, strlen(failing.complaint)), failing.complaint) << said;
    // GL's own log follows, and it names what broke.
    EXPECT_NE(
        said.find(failing.step == Step::link ? undefined : undeclared, strlen(failing.complaint)),
        std::string::npos)
        << "no log of the fault: " << said;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Steps, StageFailure, ::testing::ValuesIn(failingSteps),
                         [](const ::testing::TestParamInfo<FailingStep>& info) {
                             return std::string(info.param.name);
                         });

// The real twin, built with an equation that does not compile, in both
// modes: the equation is in the vertex stage per vertex, in the fragment
// stage per pixel.
struct BrokenTwinRun {
    const char* name;
    const char* argument;  // nullptr: none
    const char* complaint;
};

void PrintTo(const BrokenTwinRun& run, std::ostream* out) {
    *out << run.name;
}

const BrokenTwinRun brokenTwinRuns[] = {
    {"per_vertex", nullptr,
     "vantrel-glsl: glsl/per_vertex.vert, with glsl/lighting.glsl and "
     "glsl/fixed_function_state.glsl in front, does not compile:\n"},
    {"per_pixel", "--per-pixel",
     "vantrel-glsl: glsl/per_pixel.frag, with glsl/lighting.glsl and "
     "glsl/fixed_function_state.glsl in front, does not compile:\n"},
};

class BrokenShader : public ::testing::TestWithParam<BrokenTwinRun> {};

TEST_P(BrokenShader, EndsTheTwinWithTheLogBeforeAnyFrame) {
    std::vector<std::string> command = {VANTREL_BROKEN_TWIN};
    if (GetParam().argument != nullptr) {
        command.emplace_back(GetParam().argument);
    }
    RunningProgram twin(command, true);
    ASSERT_TRUE(twin.started());
    const int status = twin.waitForExit(60);
    ASSERT_NE(status, -1) << "still running after 60 s";
    ASSERT_TRUE(WIFEXITED(status)) << describeStatus(status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(twin.readRest(1), "") << "usage text before the shader was built";
    const std::string errors = twin.readErrors(1);
    const size_t at = errors.find(GetParam().complaint);
    ASSERT_NE(at, std::string::npos) << errors;
    EXPECT_GT(errors.size(), at + strlen(GetParam().complaint) + 10) << "no info log: " << errors;
    printf("the broken twin said: %s", errors.c_str());
}

INSTANTIATE_TEST_SUITE_P(Modes, BrokenShader, ::testing::ValuesIn(brokenTwinRuns),
                         [](const ::testing::TestParamInfo<BrokenTwinRun>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

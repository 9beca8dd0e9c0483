// The exercises, proved natively: each exercise's function as
// glsl/lighting.glsl has it, put back into the equation by the exercises'
// own splice, draws every view the check looks at as fixed-function GL
// does (per pixel, as the twin's per-pixel shader does), with not one pixel
// beyond a level; each classic wrong answer (wrong_answers.txt) drawn the
// same way by vantrel-core fails its exercise by its count of pixels; and
// a compile error is named at the learner's own line and column.
#include "platform/gl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/exercise_check.h"
#include "core/renderer.h"
#include "lab/exercises.h"
#include "lab/link.h"
#include "support/core_lab.h"

namespace {

struct WrongAnswer {
    std::string name, exercise, source;
};

std::vector<WrongAnswer> wrongAnswers() {
    std::ifstream file(VANTREL_WRONG_ANSWERS);
    std::vector<WrongAnswer> answers;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("== ", 0) == 0) {
            std::istringstream words(line.substr(3));
            WrongAnswer answer;
            words >> answer.name >> answer.exercise;
            answers.push_back(answer);
        } else if (!answers.empty()) {
            answers.back().source += line + "\n";
        }
    }
    return answers;
}

LabState viewState(const Exercise& exercise, const ExerciseView& view) {
    const std::string link =
        std::string(exercise.link) + (view.items[0] == '\0' ? "" : "&") + view.items;
    const LabLinkReading reading = readLabLink(link);
    EXPECT_TRUE(reading.problems.empty()) << describeLinkProblems(reading.problems);
    return reading.state;
}

class Exercises : public CoreLab {
  protected:
    // vantrel-core's programs built from the equation with the exercise's
    // function replaced by `source`. False if they do not build.
    bool useFunction(const Exercise& exercise, const std::string& source, bool perPixel) {
        const std::string equation = equationWith(lightingEquation.text, exercise.name, source);
        EXPECT_FALSE(equation.empty()) << exercise.name;
        LightingShaders shaders = coreShaders(perPixel);
        shaders.equation.text = equation.c_str();
        return replaceCoreProgram(shaders, perPixel);
    }

    // Pixels beyond one level, summed over the exercise's views, against
    // fixed function (or the twin per pixel); each view's count in `counts`.
    long beyondInEveryView(const Exercise& exercise, std::string& counts) {
        long beyond = 0;
        for (const ExerciseView& view : viewsOf(exercise)) {
            const LabState state = viewState(exercise, view);
            const Image reference = referenceOf(state);
            EXPECT_TRUE(hasAnyLitPixel(reference)) << exercise.name << ", " << view.name;
            const Agreement agreement = agreementOf(reference, coreFrameOf(state));
            beyond += agreement.beyond;
            counts += std::string(counts.empty() ? "" : ", ") + view.name + " " +
                      std::to_string(agreement.beyond);
        }
        return beyond;
    }

    void TearDown() override {
        // The renderer's own programs again, for whatever runs next.
        glutSetWindow(coreWindow);
        useCoreShaders(coreShaders(false), false);
        useCoreShaders(coreShaders(true), true);
        glutSetWindow(window);
        CoreLab::TearDown();
    }
};

bool opensPerPixel(const Exercise& exercise) {
    return readLabLink(exercise.link).state.perPixel;
}

TEST_F(Exercises, EachNamesAFunctionOfTheEquation) {
    for (const Exercise& exercise : exercises()) {
        const std::string text = functionText(lightingEquation.text, exercise.name);
        EXPECT_FALSE(text.empty()) << exercise.name;
        EXPECT_EQ(text.back(), '}') << exercise.name;
        EXPECT_EQ(exerciseNamed(exercise.name), &exercise);
        EXPECT_NE(startingText(lightingEquation.text, exercise).find(exercise.startingBody),
                  std::string::npos);
    }
    EXPECT_EQ(exerciseNamed("lighting"), nullptr);
    // A call, or a name that only ends like one, is not the definition.
    EXPECT_EQ(functionText("float b() { return a(1.0); }\n", "a"), "");
    EXPECT_EQ(functionText("float xdiffuse(float a) {\n return a;\n}\n", "diffuse"), "");
    EXPECT_EQ(functionText("// diffuse\nfloat diffuse(float a) {\n if (a > 0.0) { a = 1.0; }\n "
                           "return a;\n}\nfloat after;\n",
                           "diffuse"),
              "float diffuse(float a) {\n if (a > 0.0) { a = 1.0; }\n return a;\n}");
}

// GL's own function, spliced back in, with every view the page checks.
TEST_F(Exercises, GlsOwnFunctionMatchesFixedFunctionInEveryView) {
    for (const Exercise& exercise : exercises()) {
        const bool perPixel = opensPerPixel(exercise);
        ASSERT_TRUE(
            useFunction(exercise, functionText(lightingEquation.text, exercise.name), perPixel));
        std::string counts;
        const long beyond = beyondInEveryView(exercise, counts);
        printf("%s (%s): %s\n", exercise.name, perPixel ? "per pixel" : "per vertex",
               counts.c_str());
        EXPECT_EQ(beyond, 0) << exercise.name << ": " << counts;
    }
}

// The starting text compiles, so that a learner starts from a picture.
TEST_F(Exercises, StartingTextCompiles) {
    for (const Exercise& exercise : exercises()) {
        EXPECT_TRUE(useFunction(exercise, startingText(lightingEquation.text, exercise),
                                opensPerPixel(exercise)))
            << exercise.name;
    }
}

// Every classic wrong answer fails its exercise's check: the count is the
// closing note's.
TEST_F(Exercises, ClassicWrongAnswersFail) {
    const std::vector<WrongAnswer> answers = wrongAnswers();
    ASSERT_EQ(answers.size(), 10U);
    for (const WrongAnswer& answer : answers) {
        const Exercise* exercise = exerciseNamed(answer.exercise);
        ASSERT_NE(exercise, nullptr) << answer.name << ": no exercise " << answer.exercise;
        ASSERT_TRUE(useFunction(*exercise, answer.source, opensPerPixel(*exercise))) << answer.name;
        std::string counts;
        const long beyond = beyondInEveryView(*exercise, counts);
        printf("%s (%s): %ld pixels beyond a level: %s\n", answer.name.c_str(),
               answer.exercise.c_str(), beyond, counts.c_str());
        // Visibly: many pixels, not a stray few.
        EXPECT_GT(beyond, 500) << answer.name << ": " << counts;
    }
}

// A mistake is named where the learner made it, in the compiler's words;
// one the equation around the function meets has line 0.
TEST_F(Exercises, CompileErrorsAreAtTheLearnersLineAndColumn) {
    const Exercise& diffuse = *exerciseNamed("diffuse");
    struct Case {
        const char* what;
        const char* source;
        int line, column;
        const char* words;
    };
    const Case cases[] = {
        {"an unknown name",
         "float diffuse(vec3 normal, vec3 toLight) {\n    float c = 1.0;\n"
         "    return max(dot(normal, towardLight), 0.0);\n}\n",
         3, 28, "towardLight"},
        {"a wrong type returned",
         "float diffuse(vec3 normal, vec3 toLight) {\n\n\n    return normal;\n}\n", 4, 5, "return"},
        {"no function of its name",
         "float diffuseFactor(vec3 normal, vec3 toLight) {\n"
         "    return 1.0;\n}\n",
         0, 0, "diffuse"},
    };
    for (const Case& c : cases) {
        const std::string equation = equationWith(lightingEquation.text, diffuse.name, c.source);
        LightingShaders shaders = coreShaders(false);
        shaders.equation.text = equation.c_str();
        char prelude[1024];
        coreProgramPrelude(coreProgramKeyOf(readLabLink(diffuse.link).state, false, false), prelude,
                           sizeof prelude);
        shaders.prelude = prelude;
        CoreUniforms uniforms{};
        char complaint[4096] = "";
        glutSetWindow(coreWindow);
        ASSERT_EQ(buildCoreProgram(shaders, uniforms, complaint, sizeof complaint), 0U) << c.what;
        glutSetWindow(window);
        const std::string log = complaint;
        const std::string compilerLog = log.substr(log.find(":\n") + 2);
        const std::vector<CompileError> errors = compileErrorsOf(compilerLog, c.source);
        ASSERT_FALSE(errors.empty()) << c.what << ": " << log;
        EXPECT_EQ(errors[0].line, c.line) << c.what << ": " << log;
        EXPECT_EQ(errors[0].column, c.column) << c.what << ": " << log;
        EXPECT_NE(errors[0].message.find(c.words), std::string::npos) << c.what << ": " << log;
    }
}

// The page's check, as the page calls it: GL's own function matches in
// every view, a wrong answer does not, a mistake is an error at its line;
// the renderer draws its own picture as before.
TEST_F(Exercises, TheChecksVerdicts) {
    glutSetWindow(coreWindow);
    const LabState lab = coreRenderer.lab;
    const int width = coreRenderer.width;
    const Exercise& spot = *exerciseNamed("spot");
    const std::string own = functionText(lightingEquation.text, "spot");

    const ExerciseCheck matching = checkExercise(spot, own, 160, 90);
    ASSERT_TRUE(matching.built);
    EXPECT_EQ(matching.beyond, 0);
    ASSERT_EQ(matching.views.size(), viewsOf(spot).size());
    EXPECT_EQ(matching.views[1].name, "turned");
    EXPECT_EQ(matching.views[0].learner, matching.views[0].gl);
    EXPECT_EQ(matching.views[0].gl.size(), 160U * 90 * 4);

    std::string radians = own;
    radians.replace(radians.find("radians(cutoff)"), 15, "cutoff");
    const ExerciseCheck wrong = checkExercise(spot, radians, 160, 90);
    ASSERT_TRUE(wrong.built);
    EXPECT_GT(wrong.beyond, 100);
    EXPECT_EQ(wrong.beyond, wrong.views[0].beyond + wrong.views[1].beyond);

    // A pixel where they differ, explained twice: the learner's spot
    // factor is not GL's, and GL's explanation is GL's own either way.
    const ExerciseViewCheck& first = wrong.views[0];
    size_t at = 0;
    while (at + 3 < first.gl.size() && std::abs(first.gl[at] - first.learner[at]) +
                                               std::abs(first.gl[at + 1] - first.learner[at + 1]) +
                                               std::abs(first.gl[at + 2] - first.learner[at + 2]) <
                                           30) {
        at += 4;
    }
    ASSERT_LT(at, first.gl.size());
    const int x = static_cast<int>(at / 4 % 160);
    const int y = static_cast<int>(at / 4 / 160);
    const PixelExplanation learner = explainExercisePixel(spot, radians, 0, x, y, 160, 90);
    const PixelExplanation gl = explainExercisePixel(spot, "", 0, x, y, 160, 90);
    const PixelExplanation glOwn = explainExercisePixel(spot, own, 0, x, y, 160, 90);
    ASSERT_NE(gl.hit, LabHit::background);
    EXPECT_EQ(learner.hit, gl.hit);
    EXPECT_NE(learner.lights[1].spot, gl.lights[1].spot);
    EXPECT_EQ(glOwn.lights[1].spot, gl.lights[1].spot);
    EXPECT_EQ(describeExplanation(glOwn), describeExplanation(gl));

    std::string misspelt = own;
    misspelt.replace(misspelt.rfind("exponent"), 8, "exponnet");
    const ExerciseCheck broken = checkExercise(spot, misspelt, 160, 90);
    EXPECT_FALSE(broken.built);
    ASSERT_FALSE(broken.errors.empty());
    EXPECT_EQ(broken.errors[0].line, 3);
    EXPECT_NE(broken.errors[0].message.find("exponnet"), std::string::npos);

    EXPECT_TRUE(coreRenderer.lab == lab);
    EXPECT_EQ(coreRenderer.width, width);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glutSetWindow(window);
}

// The lab's comparison, drawn as the check draws: a state against itself
// matches, a light off differs by the pixels it lit, and a state at another
// cap resolution is drawn at its own, the cap's buffers left at the scene's.
TEST_F(Exercises, TwoStatesCompared) {
    glutSetWindow(coreWindow);
    const LabState lab = coreRenderer.lab;
    const int width = coreRenderer.width;
    const LabState filled = readLabLink("wireframeMode=0").state;

    const StatesCompared same = compareStates(filled, filled, 160, 90);
    EXPECT_EQ(same.beyond, 0);
    EXPECT_EQ(same.first.size(), 160U * 90 * 4);
    EXPECT_EQ(same.first, same.second);

    LabState dark = filled;
    dark.switches.lightOn[1] = false;
    const StatesCompared off = compareStates(filled, dark, 160, 90);
    long counted = 0;
    for (size_t k = 0; k < off.first.size(); k += 4) {
        counted += std::abs(off.first[k] - off.second[k]) > 1 ||
                   std::abs(off.first[k + 1] - off.second[k + 1]) > 1 ||
                   std::abs(off.first[k + 2] - off.second[k + 2]) > 1;
    }
    EXPECT_GT(off.beyond, 1000);
    EXPECT_EQ(off.beyond, counted);
    EXPECT_EQ(off.first, same.first);

    LabState fine = filled;
    fine.switches.capResolution = 40;
    ASSERT_NE(coreRenderer.capResolution, 40);
    const int resolution = coreRenderer.capResolution;
    const StatesCompared finer = compareStates(fine, filled, 160, 90);
    EXPECT_GT(finer.beyond, 0);
    EXPECT_EQ(finer.second, same.first);
    EXPECT_EQ(compareStates(fine, fine, 160, 90).beyond, 0);
    EXPECT_EQ(coreRenderer.capResolution, resolution);

    EXPECT_TRUE(coreRenderer.lab == lab);
    EXPECT_EQ(coreRenderer.width, width);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glutSetWindow(window);
}

// ANGLE's log, as Chromium gives it: no column, which the quoted name finds.
TEST(ExerciseErrors, AngleLogsAreReadToo) {
    const std::string source =
        "float diffuse(vec3 n, vec3 l) {\n    return dot(n, towardLight);\n}";
    const std::vector<CompileError> errors = compileErrorsOf(
        "ERROR: 0:10002: 'towardLight' : undeclared identifier\n"
        "ERROR: 0:20040: 'diffuse' : no matching overloaded function found\n"
        "ERROR: 2 compilation errors.  No code generated.\n\n"
        "ERROR: 0:99999999999999999999: a line no source has\n",
        source);
    ASSERT_EQ(errors.size(), 4U);
    EXPECT_EQ(errors[3].line, 0);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[0].column, 19);
    EXPECT_EQ(errors[0].message, "'towardLight' : undeclared identifier");
    EXPECT_EQ(errors[1].line, 0);
    EXPECT_EQ(errors[1].message, "'diffuse' : no matching overloaded function found");
    EXPECT_EQ(errors[2].line, 0);
    EXPECT_EQ(errors[2].message, "ERROR: 2 compilation errors.  No code generated.");
}

}  // namespace

// The page's exercises: the list as JSON, GL's answer of each read from the
// equation the program embeds (glsl/lighting.glsl, as it was built), and a
// learner's function checked by vantrel-core's renderer against the
// equation's own (core/exercise_check.h). The lab's comparison is drawn and
// counted by the same check: two states of the lab's, side by side.
#include "app/web_exercises.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "core/exercise_check.h"
#include "core/renderer.h"
#include "glsl/shader_program.h"
#include "lab/exercises.h"
#include "lab/link.h"
#include "lab/text.h"

// Each view is drawn this size, 16 by 9 as the picture.
constexpr int checkWidth = 320;
constexpr int checkHeight = 180;

static std::string openedExercise;
static ExerciseCheck lastCheck;
// What the last check was given, for its pixels to be explained.
static const Exercise* lastExercise = nullptr;
static std::string lastSource;
static StatesCompared lastComparison;
static std::string answer;

void openExerciseOfLink(const std::string& name) {
    openedExercise = name;
}

static std::string jsonStrings(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (const std::string& text : texts) {
        json += (json.size() == 1 ? "" : ",") + jsonString(text);
    }
    return json + "]";
}

extern "C" {
// [{"name", "title", "task", "signature", "start", "answer", "hints": [...],
//   "link", "views": [...]}, ...], in the list's order.
EMSCRIPTEN_KEEPALIVE const char* vantrelExercises() {
    answer = "[";
    for (const Exercise& e : exercises()) {
        std::vector<std::string> views;
        for (const ExerciseView& view : viewsOf(e)) {
            views.emplace_back(view.name);
        }
        answer += (answer.size() == 1 ? "" : ",");
        answer += "{\"name\":" + jsonString(e.name) + ",\"title\":" + jsonString(e.title) +
                  ",\"task\":" + jsonString(e.task) +
                  ",\"signature\":" + jsonString(signatureOf(lightingEquation.text, e.name)) +
                  ",\"start\":" + jsonString(startingText(lightingEquation.text, e)) +
                  ",\"answer\":" + jsonString(functionText(lightingEquation.text, e.name)) +
                  ",\"hints\":" + jsonStrings({e.hints.begin(), e.hints.end()}) +
                  ",\"link\":" + jsonString(e.link) + ",\"views\":" + jsonStrings(views) + "}";
    }
    answer += "]";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vantrelOpenedExercise() {
    return openedExercise.c_str();
}

// An exercise checked: `request` (UTF-8, `length` bytes) is its name, a
// newline, and the learner's text. Returns {"built", "errors": [{"line",
// "column", "message"}], "beyond", "width", "height", "views": [{"name",
// "beyond"}]}; each view's pictures stay the program's until the next check
// (vantrelExercisePixels).
EMSCRIPTEN_KEEPALIVE const char* vantrelCheckExercise(const char* request, int length) {
    const std::string text(request, length);
    const size_t newline = text.find('\n');
    const Exercise* exercise = exerciseNamed(text.substr(0, newline));
    if (exercise == nullptr || newline == std::string::npos) {
        answer = "{\"built\":false,\"errors\":[],\"beyond\":0,\"views\":[]}";
        return answer.c_str();
    }
    const std::string source = text.substr(newline + 1);
    // A check that does not compile keeps the last good one's pictures,
    // which the page still shows and explains.
    ExerciseCheck check = checkExercise(*exercise, source, checkWidth, checkHeight);
    if (check.built) {
        lastExercise = exercise;
        lastSource = source;
    }
    std::string errors = "[";
    for (const CompileError& e : check.errors) {
        errors += (errors.size() == 1 ? "" : ",");
        errors += "{\"line\":" + std::to_string(e.line) +
                  ",\"column\":" + std::to_string(e.column) +
                  ",\"message\":" + jsonString(e.message) + "}";
    }
    std::string views = "[";
    for (const ExerciseViewCheck& v : check.views) {
        views += (views.size() == 1 ? "" : ",");
        views +=
            "{\"name\":" + jsonString(v.name) + ",\"beyond\":" + std::to_string(v.beyond) + "}";
    }
    answer = std::string("{\"built\":") + (check.built ? "true" : "false") +
             ",\"errors\":" + errors + "],\"beyond\":" + std::to_string(check.beyond) +
             ",\"width\":" + std::to_string(checkWidth) +
             ",\"height\":" + std::to_string(checkHeight) + ",\"views\":" + views + "]}";
    if (check.built) {
        lastCheck = std::move(check);
    }
    return answer.c_str();
}

// RGBA, rows from the top, of view `view` of the last check that compiled: the learner's
// picture (1) or GL's (0). Null where there is no such view.
EMSCRIPTEN_KEEPALIVE const uint8_t* vantrelExercisePixels(int view, int learner) {
    if (view < 0 || view >= static_cast<int>(lastCheck.views.size())) {
        return nullptr;
    }
    const ExerciseViewCheck& v = lastCheck.views[view];
    return learner != 0 ? v.learner.data() : v.gl.data();
}

// The pixel (x, y), from the top left, of view `view` of the last check
// that compiled, explained twice: {"learner": {"object", "rgb", "text"},
// "gl": {...}}, each as _vantrelExplainPixel gives it.
EMSCRIPTEN_KEEPALIVE const char* vantrelExplainExercisePixel(int view, int x, int y) {
    if (lastExercise == nullptr) {
        answer = "{}";
        return answer.c_str();
    }
    const PixelExplanation learner =
        explainExercisePixel(*lastExercise, lastSource, view, x, y, checkWidth, checkHeight);
    const PixelExplanation gl =
        explainExercisePixel(*lastExercise, "", view, x, y, checkWidth, checkHeight);
    answer =
        "{\"learner\":" + explanationAsJson(learner) + ",\"gl\":" + explanationAsJson(gl) + "}";
    return answer.c_str();
}

// The lab's comparison: `request` (UTF-8, `length` bytes) is `pinned`, a
// newline and the pinned state's link (its items, as _vantrelLabLink gave
// them), compared with the current state; or `shading`: the current state
// per vertex against per pixel. Returns {"beyond", "width", "height"}, or
// {} for a request of neither kind; the two pictures stay the program's
// until the next comparison (vantrelComparedPixels).
EMSCRIPTEN_KEEPALIVE const char* vantrelCompareLab(const char* request, int length) {
    const std::string text(request, length);
    const size_t newline = text.find('\n');
    const std::string kind = text.substr(0, newline);
    LabState first = coreRenderer.lab;
    LabState second = coreRenderer.lab;
    if (kind == "pinned" && newline != std::string::npos) {
        first = readLabLink(text.substr(newline + 1)).state;
    } else if (kind == "shading") {
        first.perPixel = false;
        second.perPixel = true;
    } else {
        answer = "{}";
        return answer.c_str();
    }
    lastComparison = compareStates(first, second, checkWidth, checkHeight);
    answer = "{\"beyond\":" + std::to_string(lastComparison.beyond) +
             ",\"width\":" + std::to_string(checkWidth) +
             ",\"height\":" + std::to_string(checkHeight) + "}";
    return answer.c_str();
}

// RGBA, rows from the top, of the last comparison's first picture (0: the
// pinned state, or per vertex) or its second (1: the current state, or per
// pixel). Null before the first comparison.
EMSCRIPTEN_KEEPALIVE const uint8_t* vantrelComparedPixels(int second) {
    const std::vector<uint8_t>& pixels = second != 0 ? lastComparison.second : lastComparison.first;
    return pixels.empty() ? nullptr : pixels.data();
}
}

// Vantrel in a web page: the same scene and keys, drawn with WebGL 2.
// Emscripten's GLUT gives the canvas, the special keys and the frame loop,
// as freeglut does on the desktop. The page around the canvas
// (web/shell.html, web/page/) shows what this file tells it, and its
// buttons and typed characters press keys through the same handlers.
// Everything the web build does differently from the desktop is here,
// and so is the lab's side of the page: its state read from and written to
// the link, its fields for the panel, and its calls for the code pane.
#include "platform/gl.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/usage.h"
#include "app/web_exercises.h"
#include "app/window.h"
#include "core/renderer.h"
#include "lab/calls.h"
#include "lab/exercises.h"
#include "lab/link.h"
#include "lab/scene_switches.h"
#include "lab/text.h"
#include "scene/program_end.h"
#include "scene/scene_state.h"

// The page's side: web/page/lifecycle.js puts these on Module.page.
EM_JS(void, tellPageEnded, (int status), { Module.page.ended(status); });
EM_JS(void, tellPageNoWebGL2, (), { Module.page.noWebGL2(); });
EM_JS(void, tellPageFailed, (const char* what), { Module.page.failed(UTF8ToString(what)); });
EM_JS(void, tellPageFrameDrawn, (int count, double milliseconds),
      { Module.page.frameDrawn(count, milliseconds); });
EM_JS(void, tellPageLabChanged, (), { Module.page.labChanged(); });
EM_JS(void, tellPageCapAtLimit, (int resolution), { Module.page.capAtLimit(resolution); });

// Escape: the desktop's process ends, but a page stays, and emscripten's
// exit() would leave GLUT running. The program stops answering keys and
// drawing, and the page says how it ended.
static bool ended = false;
static int framesDrawn = 0;

void endProgram(int status) {
    ended = true;
    tellPageEnded(status);
}

// Each frame is timed for the page. Only with `wholeFrames` (the page's
// ?timing) is the time the drawing's own and not only its calls': a
// browser's glFinish does not wait for the drawing, reading back a pixel
// does, but it stalls the GPU, and the browser warns of that.
static bool wholeFrames = false;

static void drawPageFrame() {
    if (ended) {
        return;  // the last picture stays, as a closing window's would
    }
    const double start = emscripten_get_now();
    drawCoreFrame();
    if (wholeFrames) {
        GLubyte pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    ++framesDrawn;
    tellPageFrameDrawn(framesDrawn, emscripten_get_now() - start);
}

// The lab as the page last heard of it. The keys change the scene's
// switches, which every frame hands on to the lab; after a key the lab
// takes them at once, so that the page's link and panel follow even a key
// that draws nothing new (R, r).
static LabState labTold = labStart();

static void tellPageIfLabChanged() {
    LabState& lab = coreRenderer.lab;
    followScene(lab, scene);
    if (lab != labTold) {
        labTold = lab;
        tellPageLabChanged();
    }
}

// M stops at the largest resolution a link holds: above it the page would
// run short of memory (lab/link.h), and a state reached by the keys could
// not be shared. The desktop's M has no such limit.
static void handlePageKey(unsigned char key, int x, int y) {
    if (key == 'M' && scene.capResolution >= maxLinkedCapResolution) {
        tellPageCapAtLimit(maxLinkedCapResolution);
        return;
    }
    handleSceneKey(key, x, y);
    if (!ended) {
        tellPageIfLabChanged();
    }
}

static void handlePageSpecialKey(int key, int x, int y) {
    handleSpecialKey(key, x, y);
    tellPageIfLabChanged();
}

// A state from the page (a link, a control, Reset) replaces the lab's, and
// its switches the scene's, as their keys would set them; the page knows
// of it, and is not told again.
static void takeLab(const LabState& next) {
    coreRenderer.lab = next;
    applySwitches(next.switches, scene);
    labTold = next;
    glutPostRedisplay();
}

// The page reads what these return at once: each answer lives until the
// next call.
static std::string answer;

static const char* kindName(LabFieldKind kind) {
    switch (kind) {
        case LabFieldKind::flag: return "flag";
        case LabFieldKind::integer: return "integer";
        case LabFieldKind::number: return "number";
    }
    return "";
}

// What the page calls: a key pressed by a button or typed, a new size of
// the drawing buffer from the size control, whole frames timed, and the
// lab: its fields, a link opened, items set, the link and the code pane.
extern "C" {
EMSCRIPTEN_KEEPALIVE void vantrelPressKey(int key) {
    if (!ended) {
        handlePageKey(static_cast<unsigned char>(key), 0, 0);
    }
}

EMSCRIPTEN_KEEPALIVE void vantrelPressSpecialKey(int key) {
    if (!ended) {
        handlePageSpecialKey(key, 0, 0);
    }
}

// Through GLUT, so that the program's resize handler sees the size.
EMSCRIPTEN_KEEPALIVE void vantrelResize(int width, int height) {
    if (!ended) {
        glutReshapeWindow(width, height);
    }
}

EMSCRIPTEN_KEEPALIVE void vantrelTimeWholeFrames() {
    wholeFrames = true;
}

// Every field of the link, as JSON, for the panel to build its controls
// from: [{"name", "kind", "count", "range", "min", "max" (null where there
// is none), "slider" ([min, max, step]), "colour", "homogeneous", "values",
// "start"}, ...].
EMSCRIPTEN_KEEPALIVE const char* vantrelLabFields() {
    answer = "[";
    for (const LabFieldDescription& f : describeLabFields(coreRenderer.lab)) {
        answer += (answer.size() == 1 ? "" : ",");
        answer += "{\"name\":" + jsonString(f.name) + ",\"kind\":\"" + kindName(f.kind) +
                  "\",\"count\":" + std::to_string(f.count) + ",\"range\":" + jsonString(f.range) +
                  ",\"min\":" + (f.hasMin ? shortestDecimal(f.min) : "null") +
                  ",\"max\":" + (f.hasMax ? shortestDecimal(f.max) : "null") +
                  ",\"slider\":[" + shortestDecimal(f.sliderMin) + "," +
                  shortestDecimal(f.sliderMax) + "," + shortestDecimal(f.sliderStep) + "]" +
                  ",\"colour\":" + (f.colour ? "true" : "false") +
                  ",\"homogeneous\":" + (f.homogeneous ? "true" : "false") +
                  ",\"values\":" + jsonNumbers(f.values, f.count) +
                  ",\"start\":" + jsonNumbers(f.start, f.count) + "}";
    }
    answer += "]";
    return answer.c_str();
}

// Opens a link: the start with its items, the fragment as the address
// holds it, still escaped, and of `length` bytes (a NUL is an item's).
// Returns the alert as JSON, [{"text", "link"}, ...], its pieces in order,
// `link` true for the link's own text; [] when every item was taken.
// An item exercise=NAME opens that exercise (app/web_exercises.cpp).
EMSCRIPTEN_KEEPALIVE const char* vantrelOpenLink(const char* fragment, int length) {
    LabLinkReading reading = readEscapedLabLink(std::string(fragment, length));
    openExerciseOfLink(takeExerciseItem(reading.problems));
    if (!ended) {
        takeLab(reading.state);
    }
    answer = "[";
    for (const LinkAlertPiece& piece : linkAlert(reading.problems)) {
        answer += (answer.size() == 1 ? "" : ",");
        answer += "{\"text\":" + jsonString(piece.text) +
                  ",\"link\":" + (piece.fromLink ? "true" : "false") + "}";
    }
    answer += "]";
    return answer.c_str();
}

// Items from the panel's controls, as typed, of `length` bytes, set on the
// current state. Returns why a value was not taken, in words for the field
// it was typed in; "" if every one was.
EMSCRIPTEN_KEEPALIVE const char* vantrelSetLabItems(const char* items, int length) {
    const LabLinkReading reading = readLabLinkOnto(coreRenderer.lab, std::string(items, length));
    if (!ended) {
        takeLab(reading.state);
    }
    answer.clear();
    for (const LabLinkProblem& problem : reading.problems) {
        answer += (answer.empty() ? "" : " ") + describeRefusedValue(problem);
    }
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void vantrelResetLab() {
    if (!ended) {
        takeLab(labStart());
    }
}

// The browser gave back a context it had taken away: none of the old
// one's objects are in it, so the renderer makes them all again and draws
// the state it drew before. Extensions are turned on afresh in a restored
// context; the explanation's float targets need EXT_color_buffer_float.
// Returns why it could not, "" once it has.
EMSCRIPTEN_KEEPALIVE const char* vantrelRestoreContext() {
    emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                      "EXT_color_buffer_float");
    Complaint complaint;
    answer = restartCoreRenderer(complaint.text, Complaint::size) ? "" : complaint.text;
    glutPostRedisplay();
    return answer.c_str();
}

// The link of the current state, without '#'.
EMSCRIPTEN_KEEPALIVE const char* vantrelLabLink() {
    answer = writeLabLink(coreRenderer.lab);
    return answer.c_str();
}

// The code pane, as JSON: {"setUp": "...", "frame": "..."}, each one call a
// line, those that are not the start's ending in "// changed".
EMSCRIPTEN_KEEPALIVE const char* vantrelGlCode() {
    const GlCallList calls = labCalls(coreRenderer.lab);
    answer = "{\"setUp\":" + jsonString(printGlCalls({calls.setUp, {}})) +
             ",\"frame\":" + jsonString(printGlCalls({{}, calls.frame})) + "}";
    return answer.c_str();
}
}

// Out of memory: this emcc's abort carries no reason, so the page is told
// first what it was.
static void sayOutOfMemory() {
    tellPageFailed("it ran out of memory (the browser gave the page no more).");
    std::abort();
}

int main(int argc, char** argv) {
    std::set_new_handler(sayOutOfMemory);
    // Without the context it draws with, or shaders that build, the program
    // stops before any frame; the page says why.
    openWindow("vantrel", &argc, argv);
    if (emscripten_webgl_get_current_context() == 0) {
        tellPageNoWebGL2();
        return cannotRunStatus;
    }
    Complaint complaint;
    if (!startCoreRenderer(complaint.text, Complaint::size)) {
        fprintf(stderr, "vantrel: %s\n", complaint.text);
        tellPageFailed(complaint.text);
        return cannotRunStatus;
    }

    // No key handlers for GLUT: its listener on the window would take the
    // keys of the page's controls too. The page's keys.js presses the keys
    // typed on the canvas (vantrelPressKey, vantrelPressSpecialKey).
    setCallbacks({nullptr, nullptr, handleCoreResize, drawPageFrame});

    printUsage();

    // Emscripten's GLUT main loop hands the page back to the browser at
    // once; the browser calls the callbacks above from then on.
    glutMainLoop();
    return 0;
}

// Vantrel in a web page: the same scene and keys, drawn with WebGL 2.
// Emscripten's GLUT gives the canvas, the special keys and the frame loop,
// as freeglut does on the desktop. The page around the canvas
// (web/shell.html, web/page.js) shows what this file tells it, and its
// buttons and typed characters press keys through the same handlers.
// Everything the web build does differently from the desktop is here.
#include "scene/gl_headers.h"

#include <cstdio>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/usage.h"
#include "app/window.h"
#include "core/renderer.h"
#include "scene/scene_state.h"

// The page's side: web/page.js puts these on Module.page.
EM_JS(void, tellPageEnded, (int status), { Module.page.ended(status); });
EM_JS(void, tellPageNoWebGL2, (), { Module.page.noWebGL2(); });
EM_JS(void, tellPageFailed, (const char* what), { Module.page.failed(UTF8ToString(what)); });
EM_JS(void, tellPageFrameDrawn, (int count, double milliseconds),
      { Module.page.frameDrawn(count, milliseconds); });

// Without the context it draws with, or shaders that build, the program
// stops before any frame.
constexpr int cannotRun = 2;

// Escape: the desktop's process ends, but a page stays, and emscripten's
// exit() would leave GLUT running. The program stops answering keys and
// drawing, and the page says how it ended.
static bool ended = false;
static int framesDrawn = 0;

void endProgram(int status) {
    ended = true;
    glutKeyboardFunc(nullptr);
    glutSpecialFunc(nullptr);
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

// What the page calls: a key pressed by a button or typed, a new size of
// the drawing buffer from the size control, and whole frames timed.
extern "C" {
EMSCRIPTEN_KEEPALIVE void vantrelPressKey(int key) {
    if (!ended) {
        handleSceneKey(static_cast<unsigned char>(key), 0, 0);
    }
}

EMSCRIPTEN_KEEPALIVE void vantrelPressSpecialKey(int key) {
    if (!ended) {
        handleSpecialKey(key, 0, 0);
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
}

int main(int argc, char** argv) {
    openWindow(&argc, argv);
    if (emscripten_webgl_get_current_context() == 0) {
        tellPageNoWebGL2();
        return cannotRun;
    }
    char complaint[4096];
    if (!startCoreRenderer(complaint, sizeof complaint)) {
        fprintf(stderr, "vantrel: %s\n", complaint);
        tellPageFailed(complaint);
        return cannotRun;
    }

    glutKeyboardFunc(handleSceneKey);
    glutSpecialFunc(handleSpecialKey);
    glutReshapeFunc(handleCoreResize);
    glutDisplayFunc(drawPageFrame);

    printUsage();

    // Emscripten's GLUT main loop hands the page back to the browser at
    // once; the browser calls the callbacks above from then on.
    glutMainLoop();
    return 0;
}

#include "app/window.h"

#include "platform/gl.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

[[noreturn]] void endUnableToRun(const char* program, const char* why) {
    fprintf(stderr, "%s: %s\n", program, why);
    // Out before the end: exit's handlers may be the toolkit's, half made.
    fflush(stderr);
    std::_Exit(cannotRunStatus);
}

// The toolkit's fatal errors come here instead of ending the process with
// status 1 itself (its warnings still print as the toolkit prints them):
// while it starts, a display it cannot open or a bad option of its own;
// while it makes the window, a display without OpenGL or a context it
// cannot make. Its reason follows the program's words.
static const char* programStarting = "vantrel";
static const char* cannotNow = "";

static void endOnToolkitError(const char* format, va_list arguments) {
    char reason[512];
    vsnprintf(reason, sizeof reason, format, arguments);
    char why[1024];
    snprintf(why, sizeof why, "%s (%s)", cannotNow, reason);
    endUnableToRun(programStarting, why);
}

void openWindow(const char* program, int* argc, char** argv, const WindowRequest& request) {
    programStarting = program;
    setToolkitErrorHandler(endOnToolkitError);
    cannotNow = "cannot open its display";
    glutInit(argc, argv);
    if (request.beforeWindow != nullptr) {
        request.beforeWindow();
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | request.extraDisplayMode);
    glutInitWindowPosition(10, 60);
    glutInitWindowSize(640, 360);
    cannotNow = request.noContext;
    glutCreateWindow("Vantrel");
    cannotNow = "stopped on the toolkit's error";
}

void setCallbacks(const WindowHandlers& handlers) {
    glutKeyboardFunc(handlers.key);
    glutSpecialFunc(handlers.specialKey);
    glutReshapeFunc(handlers.resize);
    glutDisplayFunc(handlers.display);
}

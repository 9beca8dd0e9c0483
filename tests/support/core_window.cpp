/*
 * Creates a GLUT window with a core-profile context, refuses it if a debug context was asked for
 * and not given, and starts the core renderer in it. The debug callback gathers messages in one
 * record for the whole file, and taking them empties it. Opening a further window clears that
 * record too, so messages still wanted must be taken first.
 */
#include "core_window.h"

#include "platform/gl.h"

#include <cstring>

#include "core/renderer.h"

static DebugMessages messages;

static const char* typeName(GLenum type) {
    switch (type) {
        case GL_DEBUG_TYPE_ERROR: return "error";
        case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR: return "deprecated";
        case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR: return "undefined";
        case GL_DEBUG_TYPE_PORTABILITY: return "portability";
        case GL_DEBUG_TYPE_PERFORMANCE: return "performance";
        default: return "other";
    }
}

// Portability, performance and other messages are kept as lines but leave `errors` alone, so a
// test that demands no errors does not fail on a driver's hints.
static void GLAPIENTRY collect(GLenum /*source*/, GLenum type, GLuint /*id*/, GLenum /*severity*/,
                               GLsizei /*length*/, const GLchar* message, const void* /*user*/) {
    messages.lines.push_back(std::string(typeName(type)) + ": " + message);
    if (type == GL_DEBUG_TYPE_ERROR || type == GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR ||
        type == GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR) {
        ++messages.errors;
    }
}

int openCoreWindow(const char* title, int x, int y, std::string& why, bool debug) {
    if (glutGet(GLUT_INIT_STATE) == 0) {
        int argc = 1;
        char name[] = "vantrel-core-tests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        // Closing one of these windows must not end the process.
        glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    }
    askForCoreContext(debug);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | coreContextDisplayMode);
    glutInitWindowPosition(x, y);
    glutInitWindowSize(640, 360);
    const int window = glutCreateWindow(title);
    // Back to what every other window of the tests is made with.
    glutInitContextVersion(1, 0);
    glutInitContextProfile(0);
    glutInitContextFlags(0);

    // The debug request is only a request to the toolkit, so the context made is asked for its
    // flags before anything relies on its messages.
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    if (debug && (flags & GL_CONTEXT_FLAG_DEBUG_BIT) == 0) {
        why = "the context is no debug context";
        return 0;
    }
    if (debug) {
        // Reported at the call that is wrong, on this thread.
        glEnable(GL_DEBUG_OUTPUT);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        glDebugMessageCallback(collect, nullptr);
    }
    // Emptied before the renderer starts, not after: what its start-up calls report is then still
    // there for the first takeDebugMessages().
    messages = {};

    char complaint[4096] = "";
    if (!startCoreRenderer(complaint, sizeof complaint)) {
        why = complaint;
        return 0;
    }
    handleCoreResize(640, 360);
    return window;
}

DebugMessages takeDebugMessages() {
    DebugMessages taken = messages;
    messages = {};
    return taken;
}

// vantrel-core: Vantrel's scene drawn the way OpenGL 3.3's core profile
// asks for, where no fixed-function call exists: meshes in vertex buffers,
// matrices worked out by the program, the lighting state handed to the
// shaders as uniforms. The window, the keys and the help are Vantrel's.
#include "scene/gl_headers.h"

#include <cstdio>
#include <cstdlib>

#include "app/usage.h"
#include "app/window.h"
#include "core/renderer.h"
#include "scene/scene_state.h"

// Escape ends the program with status 1; a context or a shader it cannot
// have, with 2, before any frame.
constexpr int cannotRun = 2;

// The toolkit (or Xlib under it) ends the process with status 1 when it
// cannot make the context asked for. While the window is being made, that
// end is this program's: it says why, with its own status.
static bool makingTheContext = false;

static void endIfTheContextFailed() {
    if (makingTheContext) {
        fprintf(stderr, "vantrel-core: no OpenGL 3.3 core-profile context can be had here\n");
        std::_Exit(cannotRun);
    }
}

static void askForTheContext() {
    askForCoreContext(false);
    atexit(endIfTheContextFailed);
    makingTheContext = true;
}

// The context came, but is it the one asked for? "3.3 (Core Profile)...",
// "4.5 (Core Profile) Mesa ...": the version leads the string.
static bool hasCore33() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (version == nullptr || sscanf(version, "%d.%d", &major, &minor) != 2) {
        return false;
    }
    return major > 3 || (major == 3 && minor >= 3);
}

int main(int argc, char** argv) {
    // The program has no options of its own.
    openWindow(&argc, argv, askForTheContext, coreContextDisplayMode);
    makingTheContext = false;
    if (!hasCore33()) {
        const GLubyte* version = glGetString(GL_VERSION);
        fprintf(stderr, "vantrel-core: the context is OpenGL %s, not 3.3 core\n",
                version != nullptr ? reinterpret_cast<const char*>(version) : "of no version");
        return cannotRun;
    }

    char complaint[4096];
    if (!startCoreRenderer(complaint, sizeof complaint)) {
        fprintf(stderr, "vantrel-core: %s\n", complaint);
        return cannotRun;
    }

    // The keys change the scene alone: every frame reads it.
    glutKeyboardFunc(handleSceneKey);
    glutSpecialFunc(handleSpecialKey);
    glutReshapeFunc(handleCoreResize);
    glutDisplayFunc(drawCoreFrame);

    printUsage();

    glutMainLoop();
    return 0;
}

// vantrel-core: Vantrel's scene drawn the way OpenGL 3.3's core profile
// asks for, where no fixed-function call exists: meshes in vertex buffers,
// matrices worked out by the program, the lighting state handed to the
// shaders as uniforms. The window, the keys and the help are Vantrel's.
#include "platform/gl.h"

#include <cstdio>

#include "app/usage.h"
#include "app/window.h"
#include "core/renderer.h"
#include "scene/scene_state.h"

static void askForTheContext() {
    askForCoreContext(false);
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
    WindowRequest request;
    request.beforeWindow = askForTheContext;
    request.extraDisplayMode = coreContextDisplayMode;
    request.noContext = "no OpenGL 3.3 core-profile context can be had here";
    openWindow("vantrel-core", &argc, argv, request);
    if (!hasCore33()) {
        const GLubyte* version = glGetString(GL_VERSION);
        char why[256];
        snprintf(why, sizeof why, "the context is OpenGL %s, not 3.3 core",
                 version != nullptr ? reinterpret_cast<const char*>(version) : "of no version");
        endUnableToRun("vantrel-core", why);
    }
    if (!loadGlCalls()) {
        endUnableToRun("vantrel-core", "the OpenGL 3.3 calls cannot be looked up here");
    }

    Complaint complaint;
    if (!startCoreRenderer(complaint.text, Complaint::size)) {
        endUnableToRun("vantrel-core", complaint.text);
    }

    // The keys change the scene alone: every frame reads it.
    setCallbacks({handleSceneKey, handleSpecialKey, handleCoreResize, drawCoreFrame});

    printUsage();

    glutMainLoop();
    return 0;
}

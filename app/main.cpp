// Vantrel: a lit scene to learn fixed-function OpenGL lighting with.
#include "platform/gl.h"

#include "app/usage.h"
#include "app/window.h"
#include "render/render.h"
#include "scene/scene_state.h"

int main(int argc, char** argv) {
    // The program has no options of its own.
    openWindow("vantrel", &argc, argv);

    // The window's context exists now, so the GL state can be set.
    setupRendering();
    setCallbacks({handleKey, handleSpecialKey, handleResize, drawFrame});

    printUsage();

    // Everything from here on happens in the callbacks above.
    glutMainLoop();
    return 0;
}

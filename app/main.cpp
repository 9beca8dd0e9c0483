// Vantrel: a lit scene to learn fixed-function OpenGL lighting with.
#include "scene/gl_headers.h"

#include "app/usage.h"
#include "app/window.h"
#include "render/render.h"
#include "scene/scene_state.h"

int main(int argc, char** argv) {
    // The program has no options of its own.
    openWindow(&argc, argv);

    // The window's context exists now, so the GL state can be set.
    setupRendering();
    setCallbacks(drawFrame);

    printUsage();

    // Everything from here on happens in the callbacks above.
    glutMainLoop();
    return 0;
}

#include "platform/gl.h"

#include "render/render.h"
#include "scene/layout.h"

void handleResize(int width, int height) {
    // The viewport takes the size as it comes, zero included; only the
    // aspect ratio needs a non-zero divisor.
    glViewport(0, 0, width, height);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(lensFieldOfView, lensAspect(width, height), lensNear, lensFar);
}

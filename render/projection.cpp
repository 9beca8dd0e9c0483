#include "scene/gl_headers.h"

#include "render/render.h"

void handleResize(int width, int height) {
    // The viewport takes the size as it comes, zero included; only the
    // aspect ratio needs a non-zero divisor.
    glViewport(0, 0, width, height);
    const int aspectWidth = width == 0 ? 1 : width;
    const int aspectHeight = height == 0 ? 1 : height;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A narrow 12 degree lens from 35 units away: the whole scene fits
    // between the near plane at 20 and the far plane at 50.
    gluPerspective(12.0, static_cast<double>(aspectWidth) / aspectHeight, 20.0, 50.0);
}

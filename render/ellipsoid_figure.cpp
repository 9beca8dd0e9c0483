// The figure at the left: five thin ellipsoids (scene/layout.h), each a unit
// sphere squeezed across and stretched along its long axis.
#include "platform/gl.h"

#include "render/render.h"
#include "scene/layout.h"

void drawEllipsoidFigure() {
    for (const FigurePart& part : figureParts) {
        glPushMatrix();
        {
            glTranslatef(part.x, part.y, 0);
            glRotatef(part.angle, 0, 0, 1);  // then tilt it within the x-y plane
            glRotatef(90, 0, 1, 0);          // first lay the long axis (z) along x
            // The normals are scaled too: GL_NORMALIZE keeps the lighting right.
            glScalef(figureWidth, figureWidth, part.length);
            glutSolidSphere(figureSphereRadius, figureSlices, figureStacks);
        }
        glPopMatrix();
    }
}

// The figure at the left: five thin ellipsoids, each a unit sphere squeezed
// to 0.2 across and stretched to `length` along its long axis.
#include "scene/gl_headers.h"

#include "render/render.h"

struct FigurePart {
    GLfloat x, y;    // centre, in the plane z = 0
    GLfloat angle;   // tilt of the long axis in the x-y plane, degrees
    GLfloat length;  // half the length from tip to tip
};

static const FigurePart figureParts[] = {
    {-2.5F, 0.5F, -45.0F, 0.66F},                                // legs
    {-1.5F, 0.5F, 45.0F, 0.66F},  {-2.0F, 2.0F, -45.0F, 1.33F},  // body
    {-2.5F, 3.5F, 45.0F, 0.66F},                                 // arms
    {-1.5F, 3.5F, -45.0F, 0.66F},
};

void drawEllipsoidFigure() {
    for (const FigurePart& part : figureParts) {
        glPushMatrix();
        {
            glTranslatef(part.x, part.y, 0);
            glRotatef(part.angle, 0, 0, 1);  // then tilt it within the x-y plane
            glRotatef(90, 0, 1, 0);          // first lay the long axis (z) along x
            // The normals are scaled too: GL_NORMALIZE keeps the lighting right.
            glScalef(0.2F, 0.2F, part.length);
            glutSolidSphere(1.0, 8, 8);
        }
        glPopMatrix();
    }
}

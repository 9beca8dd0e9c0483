// One frame, drawn whole into the back buffer every time GLUT asks.
#include "platform/gl.h"

#include "mesh/spot_lines.h"
#include "render/render.h"
#include "scene/layout.h"
#include "scene/scene_state.h"

void drawMarkerSphere() {
    glutWireSphere(markerRadius, markerSlices, markerStacks);
}

void drawSpotLines(float cutoff, float x, float y, float z) {
    const float direction[3] = {x, y, z};
    const SpotLines lines = spotLines(cutoff, direction, spotLineLength);
    glBegin(GL_LINES);
    {
        // Lit by the material's emission alone, as the marker is: the
        // normal is only there so that none is left over from before.
        glNormal3fv(lines.axis);
        for (const GLfloat* end : lines.ends) {
            glVertex3fv(end);
        }
    }
    glEnd();
}

void drawLightMarker(int i) {
    // With black ambient, diffuse and specular, the marker shows only its
    // emission: the light's own colour, whatever the lighting.
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, glArray(scene.lightColor[i]));
    glPushMatrix();
    {
        const HomogeneousPoint& at = scene.lightPosition[i];
        glTranslatef(at.x, at.y, at.z);
        drawMarkerSphere();
    }
    glPopMatrix();
}

void drawFloorQuad() {
    // Counter-clockwise seen from above: the upper side is the front face.
    glBegin(GL_QUADS);
    {
        // The floor's own normal: otherwise it would be lit with whatever
        // normal the object drawn before it left behind.
        glNormal3f(0, 1, 0);
        glVertex3f(-4, 0, 4);
        glVertex3f(4, 0, 4);
        glVertex3f(4, 0, -4);
        glVertex3f(-4, 0, -4);
    }
    glEnd();
}

static void drawFloor() {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, glArray(scene.floorColor));
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, glArray(scene.floorSpecular));
    drawFloorQuad();
}

void drawUprightCone() {
    glPushMatrix();
    {
        glTranslatef(conePlace[0], conePlace[1], conePlace[2]);
        glRotatef(coneTurn, 1, 0, 0);  // the toolkit's cone points along +z: stand it up
        glutSolidCone(coneBase, coneHeight, coneSlices, coneStacks);
    }
    glPopMatrix();
}

static void drawCone() {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, glArray(scene.coneColor));
    drawUprightCone();
}

void drawFrame() {
    // The clear colour is never set: the background is GL's default black.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A fixed eye 35 units away, the scene's origin 2.5 below the line of
    // sight; the arrow keys turn the scene about that origin.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, eyeDrop, eyeDistance);
    glRotatef(scene.elevation, 1, 0, 0);
    glRotatef(scene.azimuth, 0, 1, 0);

    // Sent after the view transform, so the lights stay fixed in the scene
    // and turn with it; sent every frame, so a change of w takes effect.
    for (int i = 0; i < lightCount; ++i) {
        glLightfv(lightName[i], GL_POSITION, glArray(scene.lightPosition[i]));
    }

    // Markers for the lights that are on and positional; a directional
    // light is at infinity and has no place to show.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, glArray(scene.blackColor));
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, glArray(scene.blackColor));
    for (int i = 0; i < lightCount; ++i) {
        if (scene.lightPosition[i].w != 0 && scene.lightOn[i]) {
            drawLightMarker(i);
        }
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, glArray(scene.blackColor));

    // The floor's white specular stays in force for everything after it.
    drawFloor();
    drawCone();
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, glArray(scene.capColor));
    drawMushroomCap();
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, glArray(scene.figureColor));
    drawEllipsoidFigure();

    glFlush();
    glutSwapBuffers();
}

// The keyboard: each key changes a setting and, for a toggle, the matching
// GL state at once. The rate keys change no picture and ask for no redraw;
// every other key with a use asks for one, and so does every special key.
#include "scene/gl_headers.h"

#include <algorithm>
#include <cstdlib>

#include "scene/scene_state.h"
#include "scene/view_rules.h"

constexpr unsigned char escapeKey = 27;

static void toggleLight(int i) {
    scene.lightOn[i] = !scene.lightOn[i];
    if (scene.lightOn[i]) {
        glEnable(lightName[i]);
    } else {
        glDisable(lightName[i]);
    }
}

static void toggleCulling() {
    scene.cullBackFaces = 1 - scene.cullBackFaces;
    if (scene.cullBackFaces == 1) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

static void toggleWireframe() {
    scene.wireframeMode = 1 - scene.wireframeMode;
    glPolygonMode(GL_FRONT_AND_BACK, scene.wireframeMode == 1 ? GL_LINE : GL_FILL);
}

static void toggleShading() {
    scene.smoothShading = !scene.smoothShading;
    glShadeModel(scene.smoothShading ? GL_SMOOTH : GL_FLAT);
}

static void toggleDirectionalLights() {
    scene.directionalLights = !scene.directionalLights;
    // Highlights are computed for a viewer at infinity either way.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    setLightPositionsW(scene.directionalLights);
}

// A case that breaks goes on to ask for a redraw; one that returns does not.
void handleKey(unsigned char key, int /*x*/, int /*y*/) {
    switch (key) {
        case escapeKey: exit(1);
        case '1': toggleLight(0); break;
        case '2': toggleLight(1); break;
        case '3': toggleLight(2); break;
        case 'M': ++scene.capResolution; break;
        case 'm': scene.capResolution = std::max(scene.capResolution - 1, minCapResolution); break;
        case 'R': scene.moveRate = raisedMoveRate(scene.moveRate); return;
        case 'r': scene.moveRate = loweredMoveRate(scene.moveRate); return;
        case 'c': toggleCulling(); break;
        case 'w': toggleWireframe(); break;
        case 's': toggleShading(); break;
        case 'h': toggleDirectionalLights(); break;
        default: return;  // no other key changes anything
    }
    glutPostRedisplay();
}

void handleSpecialKey(int key, int /*x*/, int /*y*/) {
    const float rate = scene.moveRate;
    switch (key) {
        case GLUT_KEY_LEFT: scene.azimuth = turnedAzimuth(scene.azimuth, rate); break;
        case GLUT_KEY_RIGHT: scene.azimuth = turnedAzimuth(scene.azimuth, -rate); break;
        case GLUT_KEY_UP: scene.elevation = tiltedElevation(scene.elevation, rate); break;
        case GLUT_KEY_DOWN: scene.elevation = tiltedElevation(scene.elevation, -rate); break;
        default: break;  // still redraws, like every special key
    }
    glutPostRedisplay();
}

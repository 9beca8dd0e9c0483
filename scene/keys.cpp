// The keyboard: each key changes a setting of the scene. The rate keys
// change no picture and ask for no redraw; every other key with a use asks
// for one, and so does every special key.
#include "platform/gl.h"

#include <algorithm>

#include "scene/program_end.h"
#include "scene/scene_state.h"
#include "scene/view_rules.h"

constexpr unsigned char escapeKey = 27;

static KeyEffect toggleLight(int i) {
    scene.lightOn[i] = !scene.lightOn[i];
    return {KeyChange::light, i};
}

static KeyEffect toggleCulling() {
    scene.cullBackFaces = 1 - scene.cullBackFaces;
    return {KeyChange::culling, 0};
}

static KeyEffect toggleWireframe() {
    scene.wireframeMode = 1 - scene.wireframeMode;
    return {KeyChange::wireframe, 0};
}

static KeyEffect toggleShading() {
    scene.smoothShading = !scene.smoothShading;
    return {KeyChange::shading, 0};
}

static KeyEffect toggleDirectionalLights() {
    scene.directionalLights = !scene.directionalLights;
    setLightPositionsW(scene.directionalLights);
    return {KeyChange::lightDirection, 0};
}

static KeyEffect changeResolution(int32_t resolution) {
    scene.capResolution = resolution;
    return {KeyChange::capResolution, 0};
}

static KeyEffect changeMoveRate(float rate) {
    scene.moveRate = rate;
    return {KeyChange::moveRate, 0};
}

KeyEffect changeScene(unsigned char key) {
    switch (key) {
        // The page's program stops and returns here: the key then changes
        // nothing more.
        case escapeKey: endProgram(1); return {KeyChange::nothing, 0};
        case '1': return toggleLight(0);
        case '2': return toggleLight(1);
        case '3': return toggleLight(2);
        case 'M': return changeResolution(scene.capResolution + 1);
        case 'm': return changeResolution(std::max(scene.capResolution - 1, minCapResolution));
        case 'R': return changeMoveRate(raisedMoveRate(scene.moveRate));
        case 'r': return changeMoveRate(loweredMoveRate(scene.moveRate));
        case 'c': return toggleCulling();
        case 'w': return toggleWireframe();
        case 's': return toggleShading();
        case 'h': return toggleDirectionalLights();
        default: return {KeyChange::nothing, 0};  // no other key changes anything
    }
}

bool changesPicture(KeyEffect effect) {
    return effect.change != KeyChange::nothing && effect.change != KeyChange::moveRate;
}

void handleKey(unsigned char key, int /*x*/, int /*y*/) {
    const KeyEffect effect = changeScene(key);
    mirrorInGl(effect);
    if (changesPicture(effect)) {
        glutPostRedisplay();
    }
}

void handleSceneKey(unsigned char key, int /*x*/, int /*y*/) {
    if (changesPicture(changeScene(key))) {
        glutPostRedisplay();
    }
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

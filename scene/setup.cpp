// The GL state that stays put for the whole run, set once from the scene's
// start values, and the toggles that the keys change later: each key's
// GL call is made the moment the key changes the scene.
#include "scene/scene_state.h"

static void switchLightInGl(int i) {
    if (scene.lightOn[i]) {
        glEnable(lightName[i]);
    } else {
        glDisable(lightName[i]);
    }
}

static void setShadeModelInGl() {
    glShadeModel(scene.smoothShading ? GL_SMOOTH : GL_FLAT);
}

void setupRendering() {
    glEnable(GL_DEPTH_TEST);
    // Back faces are the ones culled whenever culling is switched on.
    glCullFace(GL_BACK);
    if (scene.cullBackFaces != 0) {
        glEnable(GL_CULL_FACE);
    }
    if (scene.wireframeMode != 0) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    }

    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, glArray(scene.globalAmbient));
    glEnable(GL_LIGHTING);
    // The ellipsoids are scaled spheres and the cap's normals are left
    // unnormalised: both light correctly only if GL renormalises.
    glEnable(GL_NORMALIZE);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, scene.materialShininess);

    // A light's ambient is its diffuse colour: each light that is on also
    // adds its full colour to the whole scene. Positions are sent by every
    // frame, after the view transform.
    for (int i = 0; i < lightCount; ++i) {
        switchLightInGl(i);
        glLightfv(lightName[i], GL_AMBIENT, glArray(scene.lightColor[i]));
        glLightfv(lightName[i], GL_DIFFUSE, glArray(scene.lightColor[i]));
        glLightfv(lightName[i], GL_SPECULAR, glArray(scene.lightSpecular[i]));
    }

    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    setLightPositionsW(scene.directionalLights);

    setShadeModelInGl();
}

void mirrorInGl(KeyEffect effect) {
    switch (effect.change) {
        case KeyChange::light: switchLightInGl(effect.light); break;
        case KeyChange::culling:
            if (scene.cullBackFaces == 1) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
            break;
        case KeyChange::wireframe:
            glPolygonMode(GL_FRONT_AND_BACK, scene.wireframeMode == 1 ? GL_LINE : GL_FILL);
            break;
        case KeyChange::shading: setShadeModelInGl(); break;
        // Highlights are worked out for a viewer at infinity either way;
        // the new w of the positions goes to GL with the next frame.
        case KeyChange::lightDirection: glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE); break;
        // The resolution, the rate and the view are read by every frame.
        case KeyChange::nothing:
        case KeyChange::moveRate:
        case KeyChange::capResolution: break;
    }
}

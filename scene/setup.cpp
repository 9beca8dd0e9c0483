// The GL state that stays put for the whole run, set once from the scene's
// start values. The keys change the toggles later, flag and GL together.
#include "scene/scene_state.h"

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
        if (scene.lightOn[i]) {
            glEnable(lightName[i]);
        } else {
            glDisable(lightName[i]);
        }
        glLightfv(lightName[i], GL_AMBIENT, glArray(scene.lightColor[i]));
        glLightfv(lightName[i], GL_DIFFUSE, glArray(scene.lightColor[i]));
        glLightfv(lightName[i], GL_SPECULAR, glArray(scene.lightSpecular[i]));
    }

    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    setLightPositionsW(scene.directionalLights);

    glShadeModel(scene.smoothShading ? GL_SMOOTH : GL_FLAT);
}

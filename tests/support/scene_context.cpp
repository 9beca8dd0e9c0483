/*
 * Opens a freeglut window for a test in a fixed order: the toolkit is initialised, the shared
 * scene is put back to its start values, and the window is created before any rendering is set up.
 */
#include "scene_context.h"

#include <GL/freeglut.h>

#include "render/render.h"
#include "scene/scene_state.h"

static void initToolkitOnce() {
    // freeglut treats a second glutInit as a fatal error, so this flag lets later windows skip it.
    static bool done = false;
    if (!done) {
        int argc = 1;
        char name[] = "vantrel-tests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        // Closing one of these windows must not end the process.
        glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
        done = true;
    }
}

int openSceneWindow(const char* title) {
    initToolkitOnce();
    scene = SceneState{};
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(10, 60);
    glutInitWindowSize(640, 360);
    const int window = glutCreateWindow(title);
    // Needs a current GL context, which glutCreateWindow has just made.
    setupRendering();
    handleResize(640, 360);
    return window;
}

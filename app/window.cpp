#include "app/window.h"

#include "scene/gl_headers.h"

#include "render/render.h"
#include "scene/scene_state.h"

void openWindow(int* argc, char** argv, void (*beforeWindow)(), unsigned int extraDisplayMode) {
    glutInit(argc, argv);
    if (beforeWindow != nullptr) {
        beforeWindow();
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | extraDisplayMode);
    glutInitWindowPosition(10, 60);
    glutInitWindowSize(640, 360);
    glutCreateWindow("Vantrel");
}

void setCallbacks(void (*display)()) {
    glutKeyboardFunc(handleKey);
    glutSpecialFunc(handleSpecialKey);
    glutReshapeFunc(handleResize);
    glutDisplayFunc(display);
}

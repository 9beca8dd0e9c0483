#include "app/window.h"

#include "scene/gl_headers.h"

#include "render/render.h"
#include "scene/scene_state.h"

void openWindow(int* argc, char** argv) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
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

// Vantrel: a lit scene to learn fixed-function OpenGL lighting with.
#include <GL/glut.h>

#include "app/usage.h"
#include "render/render.h"
#include "scene/scene_state.h"

int main(int argc, char** argv) {
    // The toolkit takes the options it knows (-display, -geometry, ...);
    // the program has none of its own.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(10, 60);
    glutInitWindowSize(640, 360);
    glutCreateWindow("Vantrel");

    // The window's context exists now, so the GL state can be set.
    setupRendering();

    glutKeyboardFunc(handleKey);
    glutSpecialFunc(handleSpecialKey);
    glutReshapeFunc(handleResize);
    glutDisplayFunc(drawFrame);

    printUsage();

    // Everything from here on happens in the callbacks above.
    glutMainLoop();
    return 0;
}

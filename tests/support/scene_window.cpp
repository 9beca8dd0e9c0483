/*
 * Gives each test a real window and reads back what GL holds afterwards. SetUp opens the window,
 * connects the program's key handlers and a display callback that only counts, and handles events
 * until the window is quiet. The count is shared by the whole file, so redraws are measured as
 * differences between two readings. Frames are drawn by calling drawFrame directly; after that the
 * back buffer can be read, points projected through the matrices it left, and GL's state compared
 * with the scene's.
 */
#include "scene_window.h"

#include "scene_context.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "render/render.h"
#include "scene/scene_state.h"

static int displayCalls = 0;

static void countDisplay() {
    ++displayCalls;
}

void SceneWindowTest::SetUp() {
    window = openSceneWindow("Vantrel test");
    glutKeyboardFunc(handleKey);
    glutSpecialFunc(handleSpecialKey);
    glutDisplayFunc(countDisplay);

    // Wait for the window to be mapped and shown once, then for the events
    // that follow to die down, so that only the test's own redraws count.
    displayCalls = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (displayCalls == 0 && std::chrono::steady_clock::now() < deadline) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GT(displayCalls, 0) << "the test window was not shown within 60 s";
    // Quiet means five rounds in a row, each after a 5 ms pause, without a display call. One
    // redraw sets the count back to 0.
    for (int quiet = 0; quiet < 5;) {
        const int before = displayCalls;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        glutMainLoopEvent();
        quiet = displayCalls == before ? quiet + 1 : 0;
    }
    glutReshapeFunc(handleResize);
    // displayCalls restarts at 0 for each test, but the count remembered in redrawsSinceLastCheck
    // lives on. The difference here can therefore be negative; it is thrown away, and the test's
    // first real check starts level.
    redrawsSinceLastCheck();
}

void SceneWindowTest::TearDown() {
    if (window != 0) {
        glutDestroyWindow(window);
        // glutDestroyWindow only queues the window; freeglut closes it while handling events.
        glutMainLoopEvent();
    }
}

int SceneWindowTest::redrawsSinceLastCheck() {
    static int counted = 0;
    glutMainLoopEvent();
    const int since = displayCalls - counted;
    counted = displayCalls;
    return since;
}

Image SceneWindowTest::drawAndReadFrame() {
    drawFrame();
    return readFrame();
}

Image readBackBuffer() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    Image image;
    image.width = viewport[2];
    image.height = viewport[3];
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    std::vector<uint8_t> bottomUp(image.rgb.size());
    glReadBuffer(GL_BACK);
    // Rows must follow each other without padding. With GL's default alignment of 4, a width of 5
    // would take 16 bytes a row instead of 15 and run past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(image.width) * 3;
    // GL's first row is the bottom one, the image's first is the top: at height 360, row 0 is
    // copied from row 359.
    for (int y = 0; y < image.height; ++y) {
        memcpy(&image.rgb[y * row], &bottomUp[(image.height - 1 - y) * row], row);
    }
    return image;
}

Image SceneWindowTest::readFrame() {
    return readBackBuffer();
}

void SceneWindowTest::projectToImage(double x, double y, double z, int& imageX, int& imageY) {
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
    // drawFrame leaves the model-view matrix at the view transform.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble windowX = 0;
    GLdouble windowY = 0;
    GLdouble windowZ = 0;
    gluProject(x, y, z, modelview, projection, viewport, &windowX, &windowY, &windowZ);
    imageX = static_cast<int>(windowX);
    // Turns GL's upward y into the image's downward one: at height 360, a windowY of 0.5 becomes
    // row 359 and 359.5 becomes row 0. Nothing is clamped, so a point outside the view gives a
    // position outside the image.
    imageY = viewport[3] - 1 - static_cast<int>(windowY);
}

std::string glDisagreementsWithScene() {
    std::ostringstream differs;
    GLint polygonMode[2];
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    const GLint mode = scene.wireframeMode == 1 ? GL_LINE : GL_FILL;
    if (polygonMode[0] != mode || polygonMode[1] != mode) {
        differs << "polygon mode; ";
    }
    if ((glIsEnabled(GL_CULL_FACE) == GL_TRUE) != (scene.cullBackFaces == 1)) {
        differs << "culling; ";
    }
    GLint shadeModel = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    if (shadeModel != (scene.smoothShading ? GL_SMOOTH : GL_FLAT)) {
        differs << "shade model; ";
    }
    for (int i = 0; i < lightCount; ++i) {
        if ((glIsEnabled(lightName[i]) == GL_TRUE) != scene.lightOn[i]) {
            differs << "light " << i << "; ";
        }
    }
    // Starts at neither GL_TRUE nor GL_FALSE, so a query that writes nothing also shows up as a
    // disagreement.
    GLint localViewer = -1;
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
    if (localViewer != GL_FALSE) {
        differs << "local viewer; ";
    }
    return differs.str();
}

float glLightPositionW(int i) {
    GLfloat position[4];
    glGetLightfv(lightName[i], GL_POSITION, position);
    // In GL a w of 0 means a directional light, any other value a positional one.
    return position[3];
}

// vantrel-glsl: Vantrel with fixed-function lighting replaced by a GLSL
// shader that computes the same equation from the same GL state. Everything
// else, the keys among it, is Vantrel's own.
#include "platform/gl.h"

#include <cstring>

#include "app/usage.h"
#include "app/window.h"
#include "render/lighting_shader.h"
#include "render/render.h"
#include "scene/scene_state.h"

static GLuint lightingProgram = 0;

static void drawFrameThroughShader() {
    tellShaderWhichLightsAreOn(lightingProgram);
    drawFrame();
}

// --per-pixel: the equation per pixel (Phong shading) instead of per vertex.
// Other words of the command line, like Vantrel's, are ignored.
static bool askedForPerPixel(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        if (strcmp(argv[k], "--per-pixel") == 0) {
            return true;
        }
    }
    return false;
}

int main(int argc, char** argv) {
    openWindow("vantrel-glsl", &argc, argv);
    const bool perPixel = askedForPerPixel(argc, argv);

    setupRendering();

    // From here on the shader lights the scene; GL_LIGHTING and the lights'
    // switches stay as Vantrel sets them, and the shader reads them. A
    // shader that does not build ends the program before any frame.
    if (!hasGlsl120()) {
        endUnableToRun("vantrel-glsl", "this OpenGL context does not run GLSL 1.20 shaders");
    }
    Complaint complaint;
    lightingProgram = buildLightingProgram(lightingShaders(perPixel), complaint.text, Complaint::size);
    if (lightingProgram == 0) {
        endUnableToRun("vantrel-glsl", complaint.text);
    }
    glUseProgram(lightingProgram);
    setCallbacks({handleKey, handleSpecialKey, handleResize, drawFrameThroughShader});

    printUsage();

    glutMainLoop();
    return 0;
}

#include "frame_cases.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
// After GL's own header, for the OpenGL 2.0 calls of the shaders.
#include <GL/glext.h>

#include <glm/glm.hpp>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/explain.h"
#include "core/matrices.h"
#include "core/renderer.h"
#include "render/lighting_shader.h"
#include "render/mushroom_cap.h"
#include "render/render.h"
#include "scene/scene_state.h"
#include "support/cap_vertices.h"
#include "support/core_window.h"
#include "support/scene_context.h"

namespace {

// The cap's stream, built once per resolution into client-side arrays, in
// the order drawMushroomCap sends it: n strips of 2n vertices, then the fan.
struct CapArrays {
    int resolution = 0;
    std::vector<GLfloat> normals;
    std::vector<GLdouble> vertices;
};

CapArrays capArrays;

void add(CapArrays& arrays, int i, int j, int n) {
    const CapPoint p = capPoint(i, j, n);
    arrays.normals.insert(
        arrays.normals.end(),
        {static_cast<GLfloat>(0.25 * p.x), static_cast<GLfloat>(p.y), static_cast<GLfloat>(p.z)});
    arrays.vertices.insert(arrays.vertices.end(), {p.x, p.y, p.z});
}

void buildCapArrays(int n) {
    capArrays = CapArrays{};
    capArrays.resolution = n;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            add(capArrays, i, j, n);
            add(capArrays, i + 1, j, n);
        }
    }
    add(capArrays, 0, n, n);
    for (int i = 0; i <= n; ++i) {
        add(capArrays, i, n - 1, n);
    }
}

void drawCapFromArrays() {
    const int n = capArrays.resolution;
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glNormalPointer(GL_FLOAT, 0, capArrays.normals.data());
    glVertexPointer(3, GL_DOUBLE, 0, capArrays.vertices.data());
    glPushMatrix();
    glTranslatef(2, 1, 0);
    for (int i = 0; i < n; ++i) {
        glDrawArrays(GL_QUAD_STRIP, 2 * n * i, 2 * n);
    }
    glDrawArrays(GL_TRIANGLE_FAN, 2 * n * n, n + 2);
    glPopMatrix();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

// The cap on its own: cleared, in the view and material a frame gives it.
void beginCapFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, glArray(scene.capColor));
}

// The twin's shader, built once; bound only for its own case.
GLuint glslProgram() {
    static const GLuint program = [] {
        char complaint[4096] = "";
        const GLuint built =
            buildLightingProgram(lightingShaders(false), complaint, sizeof complaint);
        if (built == 0) {
            fprintf(stderr, "%s\n", complaint);
            exit(1);
        }
        return built;
    }();
    return program;
}

// vantrel-core's window, opened once beside the other, without the debug
// context the tests use.
int coreWindow() {
    static const int window = [] {
        std::string why;
        const int opened = openCoreWindow("Vantrel core benchmark", 10, 460, why, false);
        if (opened == 0) {
            fprintf(stderr, "no core window: %s\n", why.c_str());
            exit(1);
        }
        return opened;
    }();
    return window;
}

// Where the explaining case points: the top of the cap, as the frame's
// lens and view put it in the window.
int capPixel[2];

void findCapPixel() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    const Mesh cap = capMesh(scene.capResolution);
    const float* top = cap.vertices.back().position;
    const glm::vec4 clip = projectionMatrix(width, height) *
                           viewMatrix(scene.azimuth, scene.elevation) * capModel() *
                           glm::vec4(top[0], top[1], top[2], 1);
    capPixel[0] = static_cast<int>((clip.x / clip.w * 0.5F + 0.5F) * static_cast<float>(width));
    capPixel[1] = static_cast<int>((clip.y / clip.w * 0.5F + 0.5F) * static_cast<float>(height));
}

void endFrame() {
    glutSwapBuffers();
    glFinish();
}

}  // namespace

void prepareCase(FrameCase frameCase, PolygonMode mode, int capResolution) {
    static const int window = openSceneWindow("Vantrel benchmark");
    glutSetWindow(window);
    if (scene.wireframeMode != (mode == PolygonMode::wire ? 1 : 0)) {
        handleKey('w', 0, 0);
    }
    // Flat and culled for the cases of the edge lists, smooth and unculled,
    // as the program starts, for every other.
    const bool ofEdgeLists =
        frameCase == FrameCase::coreEdgeFrame || frameCase == FrameCase::coreFirstEdgeFrame;
    if (scene.cullBackFaces != (ofEdgeLists ? 1 : 0)) {
        handleKey('c', 0, 0);
    }
    if (scene.smoothShading == ofEdgeLists) {
        handleKey('s', 0, 0);
    }
    scene.capResolution = capResolution;
    glUseProgram(frameCase == FrameCase::glslFrame ? glslProgram() : 0);
    // One frame leaves the view transform, the light positions and the
    // materials as a frame has them, for the cap-alone cases.
    drawFrame();
    glFinish();
    if (frameCase == FrameCase::capFromArrays && capArrays.resolution != capResolution) {
        buildCapArrays(capResolution);
    }
    if (frameCase == FrameCase::coreFrame || frameCase == FrameCase::coreProgram ||
        frameCase == FrameCase::coreExplain || frameCase == FrameCase::corePixelFrame ||
        frameCase == FrameCase::corePixelExplain || frameCase == FrameCase::coreFirstExplain ||
        frameCase == FrameCase::coreAheadExplain || ofEdgeLists) {
        // The same scene; the cap's buffers are rebuilt by this first frame.
        glutSetWindow(coreWindow());
        coreRenderer.lab.perPixel =
            frameCase == FrameCase::corePixelFrame || frameCase == FrameCase::corePixelExplain;
        drawCoreFrame();
        // The programs of the states one key away, which the frames after a
        // new state build one each: a steady frame builds none.
        while (buildProgramsAhead(1) > 0) {
        }
        findCapPixel();
        glFinish();
    }
}

bool setsUpEachFrame(FrameCase frameCase) {
    return frameCase == FrameCase::coreFirstEdgeFrame || frameCase == FrameCase::coreAheadExplain;
}

void setUpFrame(FrameCase frameCase) {
    if (frameCase == FrameCase::coreAheadExplain) {
        // A learner who has clicked before: the work is done ahead.
        coreRenderer.explaining.clicked = true;
        useCoreShaders(coreRenderer.shaders[0], false);
        drawCoreScene({coreRenderer.meshes, false, nullptr, nullptr});
        while (buildProgramsAhead(1) > 0) {
        }
        explainAhead();
        glFinish();
    }
    if (frameCase == FrameCase::coreFirstEdgeFrame) {
        uploadMesh(CoreObject::cap, meshOf(CoreObject::cap, scene.capResolution));
        glFinish();
    }
}

void drawCase(FrameCase frameCase) {
    switch (frameCase) {
        case FrameCase::empty:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            endFrame();
            break;
        case FrameCase::frame:
            drawFrame();  // swaps the buffers itself
            glFinish();
            break;
        case FrameCase::cap:
            beginCapFrame();
            drawMushroomCap();
            endFrame();
            break;
        case FrameCase::capFromArrays:
            beginCapFrame();
            drawCapFromArrays();
            endFrame();
            break;
        case FrameCase::glslFrame:
            tellShaderWhichLightsAreOn(glslProgram());
            drawFrame();
            glFinish();
            break;
        case FrameCase::coreFrame:
        case FrameCase::corePixelFrame:
        case FrameCase::coreEdgeFrame:
        case FrameCase::coreFirstEdgeFrame:
            drawCoreFrame();  // swaps the buffers itself
            glFinish();
            break;
        case FrameCase::coreProgram:
            // Every kept program dropped, the one for the state built, and a
            // frame drawn with it, which the renderer's own compiling of its
            // variants on first use is part of.
            useCoreShaders(coreRenderer.shaders[0], false);
            drawCoreScene({coreRenderer.meshes, false, nullptr, nullptr});
            glutSwapBuffers();
            glFinish();
            break;
        case FrameCase::coreFirstExplain:
            // Every kept program dropped and the frame's built again, as a
            // new state's frame has it; the explaining programs are built
            // by the explanation.
            useCoreShaders(coreRenderer.shaders[0], false);
            explainCorePixel(capPixel[0], capPixel[1]);
            glFinish();
            break;
        case FrameCase::coreExplain:
        case FrameCase::corePixelExplain:
        case FrameCase::coreAheadExplain:
            explainCorePixel(capPixel[0], capPixel[1]);
            glFinish();
            break;
    }
}

std::string caseName(FrameCase frameCase) {
    switch (frameCase) {
        case FrameCase::empty: return "empty";
        case FrameCase::frame: return "frame";
        case FrameCase::cap: return "cap";
        case FrameCase::capFromArrays: return "cap_from_arrays";
        case FrameCase::glslFrame: return "glsl_frame";
        case FrameCase::coreFrame: return "core_frame";
        case FrameCase::coreProgram: return "core_program";
        case FrameCase::coreExplain: return "core_explain";
        case FrameCase::corePixelFrame: return "core_pixel_frame";
        case FrameCase::corePixelExplain: return "core_pixel_explain";
        case FrameCase::coreFirstExplain: return "core_first_explain";
        case FrameCase::coreEdgeFrame: return "core_edge_frame";
        case FrameCase::coreFirstEdgeFrame: return "core_first_edge_frame";
        case FrameCase::coreAheadExplain: return "core_ahead_explain";
    }
    return "";
}

std::string modeName(PolygonMode mode) {
    return mode == PolygonMode::wire ? "wire" : "filled";
}

long capVertices(int capResolution) {
    return capVerticesSent(capResolution);
}

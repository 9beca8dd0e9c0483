// vantrel-core's matrices against GL's own, from vantrel's context: the
// lens gluPerspective leaves on the projection stack, the model-view matrix
// GL holds at the moment each object is drawn, and the normal matrix GL
// derives from it, read back through a GLSL 1.20 shader's gl_NormalMatrix.
#include "platform/gl.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/matrices.h"
#include "render/render.h"
#include "scene/layout.h"
#include "scene/scene_state.h"
#include "support/scene_window.h"

// What GL's model-view matrix was at each object vantrel drew: the
// toolkit's shapes and the program's own glBegin are caught on their way to
// the real calls, which they then make.
namespace {
struct Drawn {
    std::string what;
    glm::mat4 modelView;
};
std::vector<Drawn> drawn;
bool recording = false;

void record(const char* what) {
    if (recording) {
        glm::mat4 m;
        glGetFloatv(GL_MODELVIEW_MATRIX, &m[0][0]);
        drawn.push_back({what, m});
    }
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" {
void glutWireSphere(double radius, GLint slices, GLint stacks) {
    record("marker");
    real<void (*)(double, GLint, GLint)>("glutWireSphere")(radius, slices, stacks);
}
void glutSolidSphere(double radius, GLint slices, GLint stacks) {
    record("figure part");
    real<void (*)(double, GLint, GLint)>("glutSolidSphere")(radius, slices, stacks);
}
void glutSolidCone(double base, double height, GLint slices, GLint stacks) {
    record("cone");
    real<void (*)(double, double, GLint, GLint)>("glutSolidCone")(base, height, slices, stacks);
}
void glBegin(GLenum mode) {
    record(mode == GL_QUADS ? "floor" : "cap");
    real<void (*)(GLenum)>("glBegin")(mode);
}
}

namespace {

// Single precision, summed in different orders: within 1e-6 of the
// largest entry.
void expectNear(const glm::mat4& gl, const glm::mat4& ours, const std::string& what) {
    float largest = 0;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            largest = std::max(largest, std::abs(gl[c][r]));
        }
    }
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(gl[c][r], ours[c][r], 1e-6 * largest)
                << what << ": column " << c << ", row " << r;
        }
    }
}

class CoreMatrices : public SceneWindowTest {};

TEST_F(CoreMatrices, LensIsGluPerspectivesForEverySizeZeroIncluded) {
    const int sizes[][2] = {{640, 360}, {300, 500}, {1, 1000}, {0, 0}, {640, 0}, {0, 360}};
    for (const auto& size : sizes) {
        handleResize(size[0], size[1]);
        glm::mat4 gl;
        glGetFloatv(GL_PROJECTION_MATRIX, &gl[0][0]);
        expectNear(gl, projectionMatrix(size[0], size[1]),
                   std::to_string(size[0]) + " by " + std::to_string(size[1]));
    }
}

struct View {
    float azimuth, elevation;
};

// Every object's model-view matrix, object by object in the order vantrel
// draws them, from views the arrows reach (the limits, the wrap, odd steps).
TEST_F(CoreMatrices, EachObjectsModelViewIsGlsWhenItIsDrawn) {
    const View views[] = {{0, 0}, {30, 15}, {180, 80}, {-180, -80}, {-93.5F, 0.1F}, {7.4F, -33}};
    for (const View& v : views) {
        scene.azimuth = v.azimuth;
        scene.elevation = v.elevation;
        drawn.clear();
        recording = true;
        drawAndReadFrame();
        recording = false;

        const glm::mat4 view = viewMatrix(v.azimuth, v.elevation);
        std::vector<Drawn> ours;
        for (int i = 0; i < lightCount; ++i) {
            ours.push_back({"marker", view * markerModel(i)});
        }
        ours.push_back({"floor", view});
        ours.push_back({"cone", view * coneModel()});
        for (int strip = 0; strip <= scene.capResolution; ++strip) {  // the strips and the fan
            ours.push_back({"cap", view * capModel()});
        }
        for (int part = 0; part < figurePartCount; ++part) {
            ours.push_back({"figure part", view * figurePartModel(part)});
        }
        const std::string at =
            "azimuth " + std::to_string(v.azimuth) + ", elevation " + std::to_string(v.elevation);
        ASSERT_EQ(drawn.size(), ours.size()) << at;
        for (size_t k = 0; k < ours.size(); ++k) {
            ASSERT_EQ(drawn[k].what, ours[k].what) << at << ", object " << k;
            expectNear(drawn[k].modelView, ours[k].modelView, at + ", " + ours[k].what);
        }
    }
}

// GL's normal matrix, as its shaders see it: one point drawn with the
// model-view matrix loaded, the three columns of gl_NormalMatrix captured
// by transform feedback.
glm::mat3 glNormalMatrix(const glm::mat4& modelView) {
    static const char* const text =
        "#version 120\n"
        "varying vec3 column0, column1, column2;\n"
        "void main() {\n"
        "    column0 = gl_NormalMatrix[0]; column1 = gl_NormalMatrix[1];\n"
        "    column2 = gl_NormalMatrix[2]; gl_Position = vec4(0.0);\n"
        "}\n";
    const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    const char* varyings[] = {"column0", "column1", "column2"};
    glTransformFeedbackVaryings(program, 3, varyings, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);

    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffer);
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, 9 * sizeof(float), nullptr, GL_STATIC_READ);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer);

    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&modelView[0][0]);
    glUseProgram(program);
    glEnable(GL_RASTERIZER_DISCARD);
    glBeginTransformFeedback(GL_POINTS);
    real<void (*)(GLenum)>("glBegin")(GL_POINTS);
    glVertex3f(0, 0, 0);
    glEnd();
    glEndTransformFeedback();
    glDisable(GL_RASTERIZER_DISCARD);
    glUseProgram(0);

    glm::mat3 normals;
    glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 9 * sizeof(float), &normals[0][0]);
    glDeleteBuffers(1, &buffer);
    glDeleteProgram(program);
    glDeleteShader(shader);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return normals;
}

TEST_F(CoreMatrices, NormalMatrixIsGlsForTurnedAndSqueezedObjects) {
    scene.azimuth = 37;
    scene.elevation = -21;
    const glm::mat4 view = viewMatrix(scene.azimuth, scene.elevation);
    // The figure's parts are squeezed unevenly: only the inverse transpose
    // keeps their normals perpendicular to the surface.
    const glm::mat4 modelViews[] = {view, view * coneModel(), view * figurePartModel(0),
                                    view * figurePartModel(2)};
    for (const glm::mat4& modelView : modelViews) {
        const glm::mat3 gl = glNormalMatrix(modelView);
        const glm::mat3 ours = normalMatrix(modelView);
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) {
                EXPECT_NEAR(gl[c][r], ours[c][r], 1e-5 * std::abs(gl[c][r]) + 1e-6)
                    << "column " << c << ", row " << r;
            }
        }
    }
}

}  // namespace

// The meshes against what GL itself rasterises when vantrel draws the same
// objects: GL's feedback mode hands back every polygon (or, in line mode,
// every line) that reaches the rasteriser, in order, after culling and after
// polygon mode, with its window position, its lit colour and its texture
// coordinates. Texture coordinates generated in GL_NORMAL_MAP mode are the
// eye-space normal, and with an identity model-view matrix and no
// GL_NORMALIZE that is the normal sent, unchanged: so feedback gives back
// positions and normals alike.
#include "mesh/mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "render/render.h"
#include "platform/gl.h"
#include "scene/scene_state.h"
#include "support/feedback.h"
#include "support/line_ends.h"
#include "support/scene_window.h"

namespace {

// The views the objects are seen from: rotations by quarter turns, whose
// matrices hold only 0 and 1 and -1, so that GL moves every coordinate
// without rounding it. Each view puts two of the object's coordinates on
// the window's x and y, where feedback gives them back exactly.
struct View {
    const char* name;
    std::array<std::array<float, 3>, 3> rows;  // object to view coordinates
};

const View views[] = {
    {"from the front (+z)", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"from above (+y)", {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}},
    {"from the right (+x)", {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}},
    {"from below (-y)", {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}},
};

std::array<double, 3> turned(const View& view, const float* p) {
    std::array<double, 3> q{};
    for (int r = 0; r < 3; ++r) {
        q[r] = view.rows[r][0] * double{p[0]} + view.rows[r][1] * double{p[1]} +
               view.rows[r][2] * double{p[2]};
    }
    return q;
}

// An object of the scene: how vantrel draws it, its mesh, and a half-width
// (a power of two, so that scaling by it is exact) that holds it whole.
struct Case {
    std::string name;
    std::function<void()> draw;
    std::function<Mesh()> build;
    int halfWidth;
};

// The floor as drawFrame sends it, with the normal the mesh gives it.
void drawFloor() {
    drawFloorQuad();
}

std::function<void()> capAt(int resolution) {
    return [resolution] {
        scene.capResolution = resolution;
        // drawMushroomCap moves the cap into place by (2, 1, 0): undone
        // here, so that the cap is seen where its mesh holds it.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(-2, -1, 0);
        drawMushroomCap();
        glLoadIdentity();
    };
}

const Case cases[] = {
    {"floor", drawFloor, [] { return floorMesh(true); }, 8},
    {"glutSolidCone(0.75, 2, 8, 8)", [] { glutSolidCone(0.75, 2, 8, 8); },
     [] { return solidConeMesh(0.75, 2, 8, 8, true); }, 4},
    {"glutSolidCone(1, 1, 3, 1)", [] { glutSolidCone(1, 1, 3, 1); },
     [] { return solidConeMesh(1, 1, 3, 1, true); }, 2},
    {"glutSolidSphere(1, 8, 8)", [] { glutSolidSphere(1, 8, 8); },
     [] { return solidSphereMesh(1, 8, 8, true); }, 2},
    {"glutSolidSphere(1, 5, 3)", [] { glutSolidSphere(1, 5, 3); },
     [] { return solidSphereMesh(1, 5, 3, true); }, 2},
    {"glutWireSphere(0.125, 10, 10)", [] { glutWireSphere(0.125, 10, 10); },
     [] { return wireSphereMesh(0.125, 10, 10); }, 1},
    // At the edge of what the toolkit draws: one slice, or one stack.
    {"glutSolidSphere(1, 1, 3)", [] { glutSolidSphere(1, 1, 3); },
     [] { return solidSphereMesh(1, 1, 3, true); }, 2},
    {"glutSolidSphere(1, 3, 1)", [] { glutSolidSphere(1, 3, 1); },
     [] { return solidSphereMesh(1, 3, 1, true); }, 2},
    {"glutWireSphere(1, 1, 3)", [] { glutWireSphere(1, 1, 3); },
     [] { return wireSphereMesh(1, 1, 3); }, 2},
    {"cap 3", capAt(3), [] { return capMesh(3, true); }, 4},
    {"cap 6", capAt(6), [] { return capMesh(6, true); }, 4},
    {"cap 7", capAt(7), [] { return capMesh(7, true); }, 4},
    {"cap 24", capAt(24), [] { return capMesh(24, true); }, 4},
};

class MeshFeedback : public SceneWindowTest {
  protected:
    void SetUp() override {
        SceneWindowTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Drawn into a framebuffer object of its own: GL turns the window's
        // picture upside down, and the window y it feeds back has gone
        // through that turn and lost the low bits of the y sent.
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 16, 16);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colorBuffer);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

        // The normals as sent: the cap's stay unnormalised.
        glDisable(GL_NORMALIZE);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Texture coordinates are generated, and handed to feedback, only
        // for a unit with a complete texture.
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const GLubyte white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glEnable(GL_TEXTURE_2D);
        for (const GLenum coordinate : {GL_S, GL_T, GL_R}) {
            glTexGeni(coordinate, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
        }
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glEnable(GL_TEXTURE_GEN_R);

        // Lights whose colours tell normals apart: red and green from
        // opposite directions, blue from a third; no ambient, no specular.
        const GLfloat black[4] = {0, 0, 0, 1};
        const GLfloat white4[4] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white4);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
        const GLfloat direction[3][4] = {
            {0.3F, 0.5F, 0.8F, 0}, {-0.3F, -0.5F, -0.8F, 0}, {0.9F, -0.2F, 0.4F, 0}};
        const GLfloat color[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        for (int i = 0; i < 3; ++i) {
            glEnable(lightName[i]);
            glLightfv(lightName[i], GL_POSITION, direction[i]);
            glLightfv(lightName[i], GL_AMBIENT, black);
            glLightfv(lightName[i], GL_DIFFUSE, color[i]);
            glLightfv(lightName[i], GL_SPECULAR, black);
        }
    }

    void TearDown() override {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glDeleteTextures(1, &texture);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colorBuffer);
        SceneWindowTest::TearDown();
    }

    // Looks at the object from a view, through a box of the half-width
    // that maps view coordinates one to one onto window coordinates.
    static void look(const View& view, int halfWidth) {
        glViewport(-halfWidth, -halfWidth, 2 * halfWidth, 2 * halfWidth);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const auto h = static_cast<double>(halfWidth);
        glOrtho(-h, h, -h, h, -h, h);
        GLfloat turn[16] = {};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                turn[c * 4 + r] = view.rows[r][c];
            }
        }
        turn[15] = 1;
        glMultMatrixf(turn);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
};

// The largest difference found between the meshes and GL, for the record.
double largestPositionDifference = 0;
double largestNormalDifference = 0;

// One vertex GL fed back against the mesh's: x and y exactly as the view
// turns them, depth within the depth buffer's resolution, the normal within
// 1e-6 (the toolkit works in single precision, the meshes in double).
std::string differences(const View& view, int halfWidth, const FedVertex& fed,
                        const float* position, const float* normal) {
    std::ostringstream out;
    const std::array<double, 3> expected = turned(view, position);
    for (int k = 0; k < 2; ++k) {
        const double difference = std::fabs(fed.position[k] - expected[k]);
        largestPositionDifference = std::max(largestPositionDifference, difference);
        if (difference > 1e-6) {
            out << "window "
                << "xy"[k] << " " << fed.position[k] << " for " << expected[k] << "; ";
        }
    }
    // Depth runs from 0 at the near side (+halfWidth) to 1 at the far side.
    const double depth = (1 - expected[2] / halfWidth) / 2;
    if (std::fabs(fed.position[2] - depth) > 1e-6) {
        out << "depth " << fed.position[2] << " for " << depth << "; ";
    }
    for (int k = 0; k < 3; ++k) {
        const double difference = std::fabs(double{fed.normal[k]} - normal[k]);
        largestNormalDifference = std::max(largestNormalDifference, difference);
        if (difference > 1e-6) {
            out << "normal "
                << "xyz"[k] << " " << fed.normal[k] << " for " << normal[k] << "; ";
        }
    }
    return out.str();
}

// Whether the triangle a, b, c runs counter-clockwise in the window: the
// front faces GL keeps when it culls the back ones.
bool facesTheViewer(const View& view, const float* a, const float* b, const float* c) {
    const auto p = turned(view, a);
    const auto q = turned(view, b);
    const auto r = turned(view, c);
    return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]) > 0;
}

// A primitive the mesh says GL draws: its corners' positions and normals.
struct Expected {
    bool line;
    std::vector<std::pair<const float*, const float*>> corners;
};

// A line end, with the culling a renderer does from its face normal: the
// edges of polygons of no area go whenever culling is on; lines of no
// polygon stay.
bool edgeKept(const View& view, const LineEnd& end, bool culling) {
    if (!culling || !end.ofPolygon) {
        return true;
    }
    return !ofNoArea(end.at) && turned(view, end.at.faceNormal)[2] > 0;
}

void addLine(std::vector<Expected>& expected, const LineEnd* ends) {
    expected.push_back({true,
                        {{ends[0].at.position, ends[0].at.normal},
                         {ends[1].at.position, ends[1].at.normal}}});
}

// Filled: each triangle of the mesh, in order, is a polygon GL fills (with
// culling on, exactly those that face the viewer); lines stay lines.
std::vector<Expected> filled(const Mesh& mesh, const std::vector<LineEnd>& ends,
                             const View& view, bool culling) {
    std::vector<Expected> expected;
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const MeshVertex& a = mesh.vertices[mesh.triangles[t]];
        const MeshVertex& b = mesh.vertices[mesh.triangles[t + 1]];
        const MeshVertex& c = mesh.vertices[mesh.triangles[t + 2]];
        if (!culling || facesTheViewer(view, a.position, b.position, c.position)) {
            expected.push_back(
                {false, {{a.position, a.normal}, {b.position, b.normal}, {c.position, c.normal}}});
        }
    }
    // Lines of no polygon are drawn as lines whatever the polygon mode.
    for (size_t e = 0; e < ends.size(); e += 2) {
        if (!ends[e].ofPolygon) {
            addLine(expected, &ends[e]);
        }
    }
    return expected;
}

// In line mode: the mesh's edges, in order, and with culling on those its
// face normals keep.
std::vector<Expected> outlined(const Mesh& /*mesh*/, const std::vector<LineEnd>& ends,
                               const View& view, bool culling) {
    std::vector<Expected> expected;
    for (size_t e = 0; e < ends.size(); e += 2) {
        if (edgeKept(view, ends[e], culling)) {
            addLine(expected, &ends[e]);
        }
    }
    return expected;
}

constexpr int reportedAtMost = 5;

// Draws each object as vantrel does, from each view, with culling off and
// on, and holds what GL rasterises against what the mesh says it does.
void expectFeedbackAsTheMeshSays(GLenum polygonMode,
                                 std::vector<Expected> (*expect)(const Mesh&,
                                                                 const std::vector<LineEnd>&,
                                                                 const View&, bool),
                                 void (*look)(const View&, int)) {
    for (const Case& c : cases) {
        const Mesh mesh = c.build();
        const std::vector<LineEnd> ends = lineEndsOf(mesh);  // the expected lines point into it
        for (const View& view : views) {
            for (const bool culling : {false, true}) {
                SCOPED_TRACE(c.name + ", " + view.name + (culling ? ", culling" : ""));
                look(view, c.halfWidth);
                culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
                glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
                const std::vector<FedPrimitive> fed = feedbackOf(c.draw);
                const std::vector<Expected> expected = expect(mesh, ends, view, culling);
                ASSERT_EQ(fed.size(), expected.size());
                int reported = 0;
                for (size_t k = 0; k < fed.size() && reported < reportedAtMost; ++k) {
                    ASSERT_EQ(fed[k].line, expected[k].line) << "primitive " << k;
                    ASSERT_EQ(fed[k].vertices.size(), expected[k].corners.size())
                        << "primitive " << k;
                    for (size_t corner = 0; corner < expected[k].corners.size(); ++corner) {
                        const std::string wrong = differences(
                            view, c.halfWidth, fed[k].vertices[corner],
                            expected[k].corners[corner].first, expected[k].corners[corner].second);
                        if (!wrong.empty()) {
                            ADD_FAILURE()
                                << "primitive " << k << ", corner " << corner << ": " << wrong;
                            ++reported;
                        }
                    }
                }
            }
        }
    }
    std::printf("largest difference from GL: window x and y %.3g, normals %.3g\n",
                largestPositionDifference, largestNormalDifference);
}

TEST_F(MeshFeedback, FilledPolygonsAreTheMeshsTrianglesInOrder) {
    expectFeedbackAsTheMeshSays(GL_FILL, filled, look);
}

TEST_F(MeshFeedback, LinesAreTheMeshsEdgesInOrder) {
    expectFeedbackAsTheMeshSays(GL_LINE, outlined, look);
}

// Flat wireframe: GL colours both ends of each line with its polygon's
// provoking vertex. That vertex's own colour, as lit where it is drawn
// smooth, must be the colour of both ends of the flat line.
TEST_F(MeshFeedback, FlatLinesTakeTheProvokingVertexsColour) {
    using Key = std::array<float, 6>;
    auto keyOf = [](const float* position, const float* normal) {
        return Key{position[0], position[1], position[2], normal[0], normal[1], normal[2]};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LineEnd> ends = lineEndsOf(c.build());
        look(views[0], c.halfWidth);
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glShadeModel(GL_SMOOTH);
        const std::vector<FedPrimitive> smooth = feedbackOf(c.draw);
        glShadeModel(GL_FLAT);
        const std::vector<FedPrimitive> flat = feedbackOf(c.draw);
        ASSERT_EQ(smooth.size(), ends.size() / 2);
        ASSERT_EQ(flat.size(), smooth.size());

        std::map<Key, std::array<float, 4>> litColor;
        for (size_t k = 0; k < smooth.size(); ++k) {
            for (int end = 0; end < 2; ++end) {
                const EdgeVertex& v = ends[2 * k + end].at;
                litColor[keyOf(v.position, v.normal)] = smooth[k].vertices[end].color;
            }
        }
        int wrong = 0;
        for (size_t k = 0; k < flat.size(); ++k) {
            const EdgeVertex& v = ends[2 * k].at;
            const auto provoking = litColor.find(keyOf(v.provokingPosition, v.provokingNormal));
            ASSERT_NE(provoking, litColor.end()) << "line " << k << ": no such vertex drawn";
            for (int end = 0; end < 2; ++end) {
                if (flat[k].vertices[end].color != provoking->second && ++wrong <= reportedAtMost) {
                    ADD_FAILURE() << "line " << k << ", end " << end
                                  << " is not in its provoking vertex's colour";
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace

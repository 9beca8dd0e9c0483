// Drawn from the meshes' lists, with none of glPolygonMode, glShadeModel's
// flat lines or GL's culling of lines, the scene's objects give the very
// pixels fixed-function GL gives them: the way a renderer of vertex buffers
// draws them. Filled, the triangles are drawn as GL_TRIANGLES, whose last
// vertex provokes; in wireframe the edges are drawn as GL_LINES, a flat
// edge lit by its provoking vertex's normal at both ends, and culled by its
// face normal in eye space.
#include "mesh/mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/render.h"
#include "platform/gl.h"
#include "scene/scene_state.h"
#include "support/line_ends.h"
#include "support/scene_window.h"

namespace {

// An object as drawFrame places it, and its mesh.
struct Piece {
    std::string name;
    std::function<void()> place;  // the object's transform, after the view's
    std::function<void()> draw;   // as vantrel draws it, once placed
    std::function<Mesh()> build;
};

const Piece pieces[] = {
    {"floor", [] {}, drawFloorQuad, [] { return floorMesh(true); }},
    {"cone",
     [] {
         glTranslatef(2, 0, 0);
         glRotatef(-90, 1, 0, 0);
     },
     [] { glutSolidCone(0.75, 2.0, 8, 8); }, [] { return solidConeMesh(0.75, 2, 8, 8, true); }},
    {"cap", [] { glTranslatef(2, 1, 0); },
     [] {
         // drawMushroomCap moves the cap into place itself.
         glTranslatef(-2, -1, 0);
         drawMushroomCap();
     },
     [] { return capMesh(scene.capResolution, true); }},
    {"the figure's body",
     [] {
         glTranslatef(-2, 2, 0);
         glRotatef(-45, 0, 0, 1);
         glRotatef(90, 0, 1, 0);
         glScalef(0.2F, 0.2F, 1.33F);
     },
     [] { glutSolidSphere(1.0, 8, 8); }, [] { return solidSphereMesh(1, 8, 8, true); }},
    {"a marker, magnified",
     [] {
         glTranslatef(0, 1.5F, 0);
         glScalef(8, 8, 8);
     },
     [] { glutWireSphere(0.125, 10, 10); }, [] { return wireSphereMesh(0.125, 10, 10); }},
};

struct Look {
    std::string name;
    float elevation, azimuth;
};

const Look looks[] = {
    {"at the start", 0, 0},
    {"from above, turned", 40, 35},
    {"from below", -30, -20},
};

struct Mode {
    bool wireframe, smooth, culling;
    std::string name() const {
        return std::string(wireframe ? "wireframe" : "filled") + (smooth ? ", smooth" : ", flat") +
               (culling ? ", culling" : "");
    }
};

class MeshPixels : public SceneWindowTest {
  protected:
    void SetUp() override {
        SceneWindowTest::SetUp();
        // Directional lights: a vertex's colour then hangs on its normal
        // alone, and a flat edge can be lit anywhere along it with its
        // provoking vertex's normal.
        setLightPositionsW(true);
        const GLfloat material[4] = {0.8F, 0.6F, 0.4F, 1};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, material);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, glArray(scene.floorSpecular));
    }

    // Clears and sets the view and the lights as drawFrame does, then the
    // piece's place.
    static void begin(const Look& look, const Piece& piece) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, -2.5F, -35);
        glRotatef(look.elevation, 1, 0, 0);
        glRotatef(look.azimuth, 0, 1, 0);
        for (int i = 0; i < lightCount; ++i) {
            glLightfv(lightName[i], GL_POSITION, glArray(scene.lightPosition[i]));
        }
        piece.place();
    }

    static std::vector<uint8_t> pixels() {
        std::vector<uint8_t> rgb(640 * 360 * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 640, 360, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
};

// Whether an edge's polygon faces the eye: its face normal, in eye space,
// against the direction from the polygon to the eye.
bool facesTheEye(const GLdouble* m, const EdgeVertex& end) {
    double eye[3];
    for (int r = 0; r < 3; ++r) {
        eye[r] = m[r] * end.position[0] + m[4 + r] * end.position[1] + m[8 + r] * end.position[2] +
                 m[12 + r];
    }
    // Normals turn by the inverse transpose: the cofactors of the 3 by 3.
    auto at = [m](int r, int c) { return m[c * 4 + r]; };
    double cofactor[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cofactor[r][c] = at(r1, c1) * at(r2, c2) - at(r1, c2) * at(r2, c1);
        }
    }
    double towardsEye = 0;
    for (int r = 0; r < 3; ++r) {
        const double n = cofactor[r][0] * end.faceNormal[0] + cofactor[r][1] * end.faceNormal[1] +
                         cofactor[r][2] * end.faceNormal[2];
        towardsEye -= n * eye[r];
    }
    return towardsEye > 0;
}

// The mesh as a renderer of lists draws it, polygon mode left at GL_FILL.
void drawFromLists(const Mesh& mesh, const Mode& mode) {
    if (!mesh.triangles.empty() && !mode.wireframe) {
        glShadeModel(mode.smooth ? GL_SMOOTH : GL_FLAT);
        mode.culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(MeshVertex), mesh.vertices[0].position);
        glNormalPointer(GL_FLOAT, sizeof(MeshVertex), mesh.vertices[0].normal);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangles.size()), GL_UNSIGNED_INT,
                       mesh.triangles.data());
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    // Lines: GL culls none, so they are culled here, by hand.
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    GLdouble modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glBegin(GL_LINES);
    const std::vector<LineEnd> lineEnds = lineEndsOf(mesh);
    for (size_t e = 0; e < lineEnds.size(); e += 2) {
        const EdgeVertex ends[2] = {lineEnds[e].at, lineEnds[e + 1].at};
        if (!mode.wireframe && lineEnds[e].ofPolygon) {
            continue;
        }
        const bool culled = mode.culling && lineEnds[e].ofPolygon &&
                            (ofNoArea(ends[0]) || !facesTheEye(modelview, ends[0]));
        if (culled) {
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            glNormal3fv(mode.smooth ? ends[k].normal : ends[k].provokingNormal);
            glVertex3fv(ends[k].position);
        }
    }
    glEnd();
}

TEST_F(MeshPixels, ListsDrawTheScenesObjectsPixelForPixel) {
    scene.capResolution = 6;
    for (const Piece& piece : pieces) {
        const Mesh mesh = piece.build();
        for (const Look& look : looks) {
            for (const bool wireframe : {false, true}) {
                for (const bool smooth : {true, false}) {
                    for (const bool culling : {false, true}) {
                        const Mode mode{wireframe, smooth, culling};
                        SCOPED_TRACE(piece.name + ", " + look.name + ", " + mode.name());
                        begin(look, piece);
                        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
                        glShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
                        culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
                        piece.draw();
                        const std::vector<uint8_t> byGl = pixels();

                        begin(look, piece);
                        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
                        drawFromLists(mesh, mode);
                        const std::vector<uint8_t> byLists = pixels();

                        long lit = 0;
                        long differing = 0;
                        for (size_t k = 0; k < byGl.size(); k += 3) {
                            const bool litByGl = byGl[k] + byGl[k + 1] + byGl[k + 2] > 0;
                            lit += litByGl ? 1 : 0;
                            const bool same = byGl[k] == byLists[k] &&
                                              byGl[k + 1] == byLists[k + 1] &&
                                              byGl[k + 2] == byLists[k + 2];
                            differing += same ? 0 : 1;
                        }
                        EXPECT_EQ(differing, 0) << "of " << lit << " pixels GL drew";
                        // Culled, the floor seen from below is not drawn at
                        // all; everything else shows.
                        const bool hidden = piece.name == "floor" && look.elevation < 0 && culling;
                        EXPECT_EQ(lit == 0, hidden) << lit << " pixels drawn";
                        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
                    }
                }
            }
        }
    }
}

}  // namespace

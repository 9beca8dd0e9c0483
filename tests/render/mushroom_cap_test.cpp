// The cap mesh: its points against worked figures, its rings closing, and
// the number of vertices it sends to GL.
#define GL_GLEXT_PROTOTYPES
#include "render/mushroom_cap.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/render.h"
#include "scene/scene_state.h"
#include "support/cap_vertices.h"
#include "support/scene_window.h"

namespace {

struct WorkedPoint {
    const char* what;
    int i, j;
    double x, y, z, tolerance;
};

TEST(CapPoint, MatchesTheWorkedFiguresAtResolutionSix) {
    const WorkedPoint worked[] = {
        {"the rim's second point", 1, 0, 1.673033, 0.258819, 0.482963, 5e-7},
        {"half a turn round the rim: the -z side", 3, 0, 0.0, 0.258819, -0.965926, 5e-7},
        {"the fan's centre", 0, 6, 0.0, 1.0, 0.0, 1e-10},
    };
    for (const WorkedPoint& w : worked) {
        const CapPoint p = capPoint(w.i, w.j, 6);
        EXPECT_NEAR(p.x, w.x, w.tolerance) << w.what;
        EXPECT_NEAR(p.y, w.y, w.tolerance) << w.what;
        EXPECT_NEAR(p.z, w.z, w.tolerance) << w.what;
    }
    EXPECT_NEAR(0.25 * capPoint(1, 0, 6).x, 0.418258, 5e-7) << "the rim's second normal's x";
}

TEST(CapPoint, EveryPointLiesOnTheEllipsoidAndEveryRingCloses) {
    const int resolutions[] = {3, 6, 7, 64, 1000};
    for (const int n : resolutions) {
        for (int j = 0; j <= n; ++j) {
            // Computed with i = n, as drawn, not replaced by i = 0.
            const CapPoint last = capPoint(n, j, n);
            const CapPoint first = capPoint(0, j, n);
            EXPECT_NEAR(last.x, first.x, 1e-9) << "resolution " << n << ", row " << j;
            EXPECT_NEAR(last.y, first.y, 1e-9) << "resolution " << n << ", row " << j;
            EXPECT_NEAR(last.z, first.z, 1e-9) << "resolution " << n << ", row " << j;
            for (int i = 0; i <= n; i += n / 3) {
                const CapPoint p = capPoint(i, j, n);
                EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y + p.z * p.z, 1.0, 1e-12);
                EXPECT_GE(p.y, 0.258819) << "below the rim";
            }
        }
    }
}

// The per-vertex formula as it is defined, written out in full with its
// three decimal constants: the reference for what the cap sends.
CapPoint formulaPoint(int i, int j, int n) {
    const double t = static_cast<double>(j) / n;
    const double longitude = (static_cast<double>(i) / n) * 6.283185307;
    const double latitude = (1 - t) * 0.2617993877916667 + t * 1.57079632675;
    return {2 * std::sin(longitude) * std::cos(latitude), std::sin(latitude),
            std::cos(longitude) * std::cos(latitude)};
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// drawMushroomCap works out each meridian's and each row's sine and cosine
// once and meets them with capPointAt: every vertex and normal it sends
// must still be, bit for bit, the formula's.
TEST(CapPoint, MeridiansMetWithRowsGiveTheFormulasBitsForEveryVertex) {
    const int resolutions[] = {3, 6, 7, 64, 1000};
    for (const int n : resolutions) {
        long mismatches = 0;
        for (int i = 0; i <= n; ++i) {
            const CapAngle meridian = capLongitude(i, n);
            for (int j = 0; j <= n; ++j) {
                const CapPoint sent = capPointAt(meridian, capLatitude(j, n));
                const CapPoint expected = formulaPoint(i, j, n);
                // The normal is made from the point, so equal points send
                // equal normals.
                const bool same = sameBits(sent.x, expected.x) && sameBits(sent.y, expected.y) &&
                                  sameBits(sent.z, expected.z);
                if (!same && ++mismatches <= 3) {
                    ADD_FAILURE() << "resolution " << n << ", point (" << i << ", " << j << ")";
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << "resolution " << n;
    }
}

class CapMesh : public SceneWindowTest {};

TEST_F(CapMesh, SendsTwoNSquaredPlusNPlusTwoVertices) {
    // GL counts the vertices that reach its pipeline. Kept small: when its
    // immediate-mode buffer fills in the middle of a strip, Mesa sends the
    // strip's last vertices again and they are counted twice.
    const int resolutions[] = {3, 6, 7, 64};
    GLuint query = 0;
    glGenQueries(1, &query);
    for (const int n : resolutions) {
        scene.capResolution = n;
        glBeginQuery(GL_VERTICES_SUBMITTED_ARB, query);
        drawMushroomCap();
        glEndQuery(GL_VERTICES_SUBMITTED_ARB);
        GLuint64 vertices = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &vertices);
        EXPECT_EQ(vertices, static_cast<GLuint64>(capVerticesSent(n))) << "resolution " << n;
    }
    glDeleteQueries(1, &query);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// What GL makes of a strip, after lighting and transformation: the window
// position and the lit colour of every vertex, in feedback mode.
std::vector<GLfloat> feedbackOf(void (*draw)()) {
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    buffer.resize(used > 0 ? static_cast<size_t>(used) : 0);
    return buffer;
}

constexpr int pastTheTable = 5000;

// The strip between meridians 0 and 1, as the frame draws it.
void programsStrip() {
    static CapRows rows;
    workOutCapRows(rows, pastTheTable);
    drawCapStrip(capLongitude(0, pastTheTable), capLongitude(1, pastTheTable), rows);
}

// The same strip, every vertex and normal from the formula.
void formulasStrip() {
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j < pastTheTable; ++j) {
        for (const int i : {0, 1}) {
            const CapPoint p = formulaPoint(i, j, pastTheTable);
            glNormal3f(static_cast<GLfloat>(0.25 * p.x), static_cast<GLfloat>(p.y),
                       static_cast<GLfloat>(p.z));
            glVertex3d(p.x, p.y, p.z);
        }
    }
    glEnd();
}

// Above 4096 rows the strips climb past the table of rows worked out once:
// what reaches GL there must still be the formula's, row for row.
TEST_F(CapMesh, AStripPastTheRowTableSendsTheFormulasVertices) {
    // A view that holds the whole cap, so that nothing is clipped away.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3, 3, -3, 3, -3, 3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const std::vector<GLfloat> sent = feedbackOf(programsStrip);
    const std::vector<GLfloat> expected = feedbackOf(formulasStrip);
    ASSERT_GT(expected.size(), 0U);
    ASSERT_EQ(sent.size(), expected.size());
    size_t firstDifference = 0;
    while (firstDifference < sent.size() && sent[firstDifference] == expected[firstDifference]) {
        ++firstDifference;
    }
    EXPECT_EQ(firstDifference, sent.size()) << "the strip differs from the formula at value "
                                            << firstDifference << " of " << sent.size();
}

}  // namespace

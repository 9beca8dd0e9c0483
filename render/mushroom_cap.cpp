#include "render/mushroom_cap.h"

#include <GL/gl.h>

#include <cmath>

#include "render/render.h"
#include "scene/scene_state.h"

// The angles are these decimals as written, not full-precision multiples
// of pi: one turn, and the latitudes of the rim (15 degrees) and the top.
constexpr double capFullTurn = 6.283185307;
constexpr double capLatitudeRim = 0.2617993877916667;
constexpr double capLatitudeTop = 1.57079632675;

CapPoint capPoint(int i, int j, int resolution) {
    const double n = resolution;
    const double t = j / n;
    const double longitude = (i / n) * capFullTurn;  // 0 on the +z side, growing towards +x
    const double latitude = (1 - t) * capLatitudeRim + t * capLatitudeTop;
    return {2 * std::sin(longitude) * std::cos(latitude), std::sin(latitude),
            std::cos(longitude) * std::cos(latitude)};
}

void emitCapVertex(int i, int j) {
    const CapPoint p = capPoint(i, j, scene.capResolution);
    // Unnormalised: GL_NORMALIZE brings it to unit length.
    glNormal3f(static_cast<GLfloat>(0.25 * p.x), static_cast<GLfloat>(p.y),
               static_cast<GLfloat>(p.z));
    glVertex3d(p.x, p.y, p.z);
}

void drawMushroomCap() {
    const int n = scene.capResolution;
    glPushMatrix();
    {
        glTranslatef(2, 1, 0);  // the ellipsoid's centre; its top is the cone's tip

        // Strip i is the band between meridians i and i + 1, climbing from
        // the rim to the last row below the top. Every face runs
        // counter-clockwise seen from outside, so culling hides the inside.
        for (int i = 0; i < n; ++i) {
            glBegin(GL_QUAD_STRIP);
            {
                for (int j = 0; j < n; ++j) {
                    emitCapVertex(i, j);
                    emitCapVertex(i + 1, j);
                }
            }
            glEnd();
        }

        // A fan around the top closes the cap; its last vertex repeats the
        // first to close the ring.
        glBegin(GL_TRIANGLE_FAN);
        {
            emitCapVertex(0, n);
            for (int i = 0; i <= n; ++i) {
                emitCapVertex(i, n - 1);
            }
        }
        glEnd();
    }
    glPopMatrix();
}

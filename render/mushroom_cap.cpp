#include "render/mushroom_cap.h"

#include "platform/gl.h"

#include <algorithm>

#include "render/render.h"
#include "scene/layout.h"
#include "scene/scene_state.h"

static void sendCapVertex(const CapPoint& p) {
    // Unnormalised: GL_NORMALIZE brings it to unit length.
    const CapNormal normal = capNormalAt(p);
    glNormal3f(normal.x, normal.y, normal.z);
    glVertex3d(p.x, p.y, p.z);
}

void emitCapVertex(int i, int j) {
    sendCapVertex(capPoint(i, j, scene.capResolution));
}

void workOutCapRows(CapRows& rows, int n) {
    rows.resolution = n;
    for (int j = 0; j < std::min(n, rowsWorkedOutOnce); ++j) {
        rows.worked[j] = capLatitude(j, n);
    }
}

CapAngle capRow(const CapRows& rows, int j) {
    return j < rowsWorkedOutOnce ? rows.worked[j] : capLatitude(j, rows.resolution);
}

// Every face runs counter-clockwise seen from outside, so culling hides the
// inside.
void drawCapStrip(CapAngle left, CapAngle right, const CapRows& rows) {
    glBegin(GL_QUAD_STRIP);
    {
        for (int j = 0; j < rows.resolution; ++j) {
            const CapAngle row = capRow(rows, j);
            sendCapVertex(capPointAt(left, row));
            sendCapVertex(capPointAt(right, row));
        }
    }
    glEnd();
}

void drawMushroomCap() {
    drawMushroomCap(scene.capResolution);
}

void drawMushroomCap(int n) {
    CapRows rows;
    workOutCapRows(rows, n);

    glPushMatrix();
    {
        glTranslatef(capCentre[0], capCentre[1], capCentre[2]);  // the ellipsoid's centre

        // Strip i is the band between meridians i and i + 1.
        CapAngle left = capLongitude(0, n);
        for (int i = 0; i < n; ++i) {
            const CapAngle right = capLongitude(i + 1, n);
            drawCapStrip(left, right, rows);
            left = right;
        }

        // A fan around the top closes the cap; its last vertex repeats the
        // first to close the ring.
        glBegin(GL_TRIANGLE_FAN);
        {
            sendCapVertex(capPoint(0, n, n));
            for (int i = 0; i <= n; ++i) {
                sendCapVertex(capPoint(i, n - 1, n));
            }
        }
        glEnd();
    }
    glPopMatrix();
}

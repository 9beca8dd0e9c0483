// The lab's four classic lessons, each a link, and what each one teaches,
// seen in real frames: what a learner is told to look for is there.
#include "platform/gl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scene/layout.h"
#include "support/lab_pictures.h"
#include "support/lab_proof.h"

namespace {

// The lessons' links, as the tour gives them.
std::string lesson(const char* name) {
    return labLessonLink(VANTREL_DOCS_DIR, name);
}

// Where a point in eye coordinates falls in the picture just drawn, through
// the projection and viewport GL holds: a column, and a row from the top as
// the images count them.
struct PicturePoint {
    int column;
    int row;
};

PicturePoint inThePicture(const double* at) {
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLdouble eye[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLdouble x = 0, y = 0, z = 0;
    gluProject(at[0], at[1], at[2], eye, projection, viewport, &x, &y, &z);
    return {static_cast<int>(x), viewport[3] - 1 - static_cast<int>(y)};
}

class LabLesson : public LabProof {
  protected:
    static LabState stateOf(const std::string& link) {
        return LabProof::stateOf({"lesson", link.c_str()});
    }

    void TearDown() override {
        if (perPixel != 0) {
            glDeleteProgram(perPixel);
        }
        LabProof::TearDown();
    }

    // The lab's frame as fixed function draws it, or per pixel, as the
    // twin's per-pixel program does.
    Image drawn(const LabState& state) {
        if (state.perPixel && perPixel == 0) {
            perPixel = build(lightingShaders(true));
        }
        return drawnBy(state.perPixel ? perPixel : 0, state);
    }

    // The frame's pixel at a point of the scene (the view the frame left).
    Pixel at(const Image& image, double x, double y, double z) {
        int imageX = 0;
        int imageY = 0;
        projectToImage(x, y, z, imageX, imageY);
        return image.at(imageX, imageY);
    }

    GLuint perPixel = 0;
};

int brightness(Pixel p) {
    return p.red + p.green + p.blue;
}

// From below, one-sided lighting lights the floor's underside with the
// upper side's normal, as if the lights above shone on it; two-sided, the
// normal is reversed, the underside faces away from them, and with the
// lights' ambient off only the global ambient is left.
TEST_F(LabLesson, TwoSidedFromBelowTheUndersideGoesDark) {
    const std::string twoSided = lesson("two_sided_from_below");
    const std::string oneSided = twoSided.substr(0, twoSided.find("&GL_LIGHT_MODEL_TWO_SIDE"));
    const Pixel lit = at(drawn(stateOf(oneSided)), 0.5, 0, 3);
    const Pixel dark = at(drawn(stateOf(twoSided)), 0.5, 0, 3);
    printf("the floor's underside: %d %d %d one-sided, %d %d %d two-sided\n", lit.red, lit.green,
           lit.blue, dark.red, dark.green, dark.blue);
    EXPECT_GT(brightness(lit), 600);
    // The global ambient 0.2 on the white floor: 51 in each channel.
    for (const int channel : {dark.red, dark.green, dark.blue}) {
        EXPECT_NEAR(channel, 51, 1);
    }
}

// The floor is one quad: lit per vertex, the spot's cone, which misses its
// four corners, leaves no trace on it; lit per pixel, the spot is there.
TEST_F(LabLesson, ASpotlightOnTheFloorsFourVerticesShowsOnlyPerPixel) {
    const LabState spot = stateOf(lesson("spot_per_vertex"));
    LabState noSpotLight = spot;
    noSpotLight.switches.lightOn[1] = false;
    const LabState spotPerPixel = stateOf(lesson("spot_per_pixel"));
    ASSERT_TRUE(spotPerPixel.perPixel);
    const Pixel perVertexLit = at(drawn(spot), 0, 0, 2);
    const Pixel unlit = at(drawn(noSpotLight), 0, 0, 2);
    const Pixel perPixelLit = at(drawn(spotPerPixel), 0, 0, 2);
    printf("under the spot: %d per vertex, %d with the light off, %d per pixel\n",
           brightness(perVertexLit), brightness(unlit), brightness(perPixelLit));
    // Per vertex, not even the spot's ambient: the cone cuts that too.
    EXPECT_EQ(brightness(perVertexLit), brightness(unlit));
    EXPECT_GT(brightness(perPixelLit), brightness(perVertexLit) + 150);
}

// The ellipsoids are spheres scaled to 0.2 across: their normals come out
// five times too long across them. Without GL_NORMALIZE they are lit far
// too brightly; the floor's unit normal, turned but never scaled, is lit
// the same.
TEST_F(LabLesson, NormalizeOffLightsTheScaledSpheresWrongly) {
    LabState on = stateOf(lesson("normalize_off"));
    on.normalize = true;
    const Image normalized = drawn(on);
    const Image off = drawn(stateOf(lesson("normalize_off")));
    auto changedIn = [&](double left, double top, double right, double bottom) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        projectToImage(left, top, 0, x0, y0);
        projectToImage(right, bottom, 0, x1, y1);
        int changed = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                changed +=
                    std::abs(brightness(normalized.at(x, y)) - brightness(off.at(x, y))) > 24;
            }
        }
        return changed;
    };
    const int onTheFigure = changedIn(-3, 4, -1, 0);
    printf("GL_NORMALIZE off: %d pixels of the figure changed\n", onTheFigure);
    EXPECT_GT(onTheFigure, 500);
    EXPECT_EQ(changedIn(-0.5, 0.1, 0.5, -0.1), 0) << "on the floor";
}

// Sent before the view transform, the lights' positions are taken in eye
// coordinates as they are: turning the scene leaves them where they were
// relative to the eye, while after the view transform they turn with it.
TEST_F(LabLesson, LightsSentBeforeTheViewStayFixedToTheEye) {
    LabState before = stateOf(lesson("lights_before_view"));
    LabState after = before;
    after.lightsBeforeView = false;
    auto eyePosition = [this](const LabState& state, float azimuth) {
        LabState turned = state;
        turned.switches.azimuth = azimuth;
        drawn(turned);
        std::array<GLfloat, 4> position{};
        glGetLightfv(GL_LIGHT0, GL_POSITION, position.data());
        return position;
    };
    EXPECT_EQ(eyePosition(before, 0), eyePosition(before, 60));
    EXPECT_NE(eyePosition(after, 0), eyePosition(after, 60));
    // And the picture is not the one the program draws at that view.
    const ImageDifference difference = compareImages(drawn(after), drawn(before), 8);
    printf("lights before the view at azimuth 60: %ld pixels differ\n", difference.differingPixels);
    EXPECT_GT(difference.differingPixels, 1000);

    // The lesson's prediction: Left five times (15 degrees at the start's
    // rate) leaves the white light's marker where it was in the picture, in
    // front of the eye at GL_LIGHT1's position, taken in eye coordinates.
    auto aroundTheMarker = [this](const LabState& state) {
        const Image image = drawn(state);
        const float* light = state.lights[1].position;
        const double at[3] = {light[0], light[1], light[2]};
        const PicturePoint marker = inThePicture(at);
        std::vector<Pixel> pixels;
        for (int dy = -8; dy <= 8; ++dy) {
            for (int dx = -8; dx <= 8; ++dx) {
                pixels.push_back(image.at(marker.column + dx, marker.row + dy));
            }
        }
        return pixels;
    };
    LabState turned = before;
    turned.switches.azimuth -= 5 * turned.switches.moveRate;
    const std::vector<Pixel> marker = aroundTheMarker(before);
    const std::vector<Pixel> markerTurned = aroundTheMarker(turned);
    const auto white = std::count_if(marker.begin(), marker.end(), [](const Pixel& p) {
        return p.red == 255 && p.green == 255 && p.blue == 255;
    });
    printf("the white light's marker: %ld pixels\n", static_cast<long>(white));
    EXPECT_GT(white, 30);
    for (size_t k = 0; k < marker.size(); ++k) {
        EXPECT_EQ(marker[k].red, markerTurned[k].red) << k;
        EXPECT_EQ(marker[k].green, markerTurned[k].green) << k;
        EXPECT_EQ(marker[k].blue, markerTurned[k].blue) << k;
    }
}

// Each marker stands where GL keeps its light, in the light's colour, and a
// spotlight's axis runs the way GL keeps its spot direction: GL's own
// position and direction in eye coordinates, read back after the frame and
// projected into the picture, find the light's colour there. The states
// turn the scene, send the lights before the view and after it, and
// carry two spotlights of different colours.
TEST_F(LabLesson, MarkersStandWhereGlKeepsTheLightsInTheirColours) {
    int markersSeen = 0;
    for (const char* name : {"markers_fixed_to_the_eye", "spot_lines_30_turned",
                             "spot_lines_90_turned", "spot_lines_flat_wireframe_before_view"}) {
        SCOPED_TRACE(name);
        const std::vector<LabCase>& cases = markerCases();
        const auto c = std::find_if(cases.begin(), cases.end(),
                                    [&](const LabCase& k) { return strcmp(k.name, name) == 0; });
        ASSERT_NE(c, cases.end());
        const LabState state = stateOf(std::string(c->link));
        const Image image = drawn(state);
        // How many pixels of the light's colour lie within `reach` of the
        // eye-space point.
        auto coloured = [&](const double* at, const Pixel& colour, int reach) {
            const PicturePoint point = inThePicture(at);
            int count = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int px = point.column + dx, py = point.row + dy;
                    if (px < 0 || py < 0 || px >= image.width || py >= image.height) {
                        continue;
                    }
                    const Pixel p = image.at(px, py);
                    count += std::abs(p.red - colour.red) <= 1 &&
                             std::abs(p.green - colour.green) <= 1 &&
                             std::abs(p.blue - colour.blue) <= 1;
                }
            }
            return count;
        };
        for (int i = 0; i < labLightCount; ++i) {
            const LabLight& l = state.lights[i];
            const auto light = static_cast<GLenum>(GL_LIGHT0 + i);
            GLfloat position[4];
            GLfloat direction[3];
            glGetLightfv(light, GL_POSITION, position);
            glGetLightfv(light, GL_SPOT_DIRECTION, direction);
            if (!state.switches.lightOn[i] || position[3] == 0 || position[2] > -lensNear) {
                continue;  // no marker, or none in front of the eye
            }
            const Pixel colour = {static_cast<int>(std::lround(l.diffuse[0] * 255)),
                                  static_cast<int>(std::lround(l.diffuse[1] * 255)),
                                  static_cast<int>(std::lround(l.diffuse[2] * 255))};
            const double at[3] = {position[0], position[1], position[2]};
            const int onTheMarker = coloured(at, colour, 4);
            printf("%s: light %d's colour on %d pixels of its marker\n", name, i, onTheMarker);
            EXPECT_GE(onTheMarker, 30) << "light " << i << "'s marker";
            ++markersSeen;
            if (l.spotCutoff == 180) {
                continue;
            }
            const double reach =
                std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                          direction[2] * direction[2]);
            for (const double along : {0.5, 1.0}) {
                const double s = along * spotLineLength / reach;
                const double onTheAxis[3] = {at[0] + s * direction[0], at[1] + s * direction[1],
                                             at[2] + s * direction[2]};
                EXPECT_GT(coloured(onTheAxis, colour, 1), 0)
                    << "light " << i << "'s axis, " << along << " of the way along";
            }
        }
    }
    EXPECT_GE(markersSeen, 6);
}

// The marker states' fixed-function pictures, which the page's are held
// to: each its link drawn. VANTREL_UPDATE_GOLDEN=1 draws them anew.
TEST_F(LabLesson, MarkerPicturesAreTheLinksDrawn) {
    ASSERT_FALSE(markerCases().empty());
    for (const LabCase& c : markerCases()) {
        SCOPED_TRACE(c.name);
        expectMatchesPicture(drawn(stateOf(std::string(c.link))),
                             std::string(VANTREL_MARKER_PICTURES_DIR) + "/" + c.name + ".png");
    }
}

// Each lesson's picture in the tour is the lesson's link drawn by fixed
// function, or per pixel by the twin; the link is written as the page
// writes it, so that the address does not change when the page opens. VANTREL_UPDATE_GOLDEN=1 draws
// them anew.
TEST_F(LabLesson, PicturesAreTheLinksDrawn) {
    const std::vector<LabPicture> pictures = labPictures(VANTREL_DOCS_DIR);
    ASSERT_FALSE(pictures.empty());
    for (const LabPicture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const LabState state = stateOf(picture.link);
        // As the page's address will show it once opened.
        EXPECT_EQ(writeLabLink(state), picture.link);
        expectMatchesPicture(drawn(state), picture.path);
    }
}

}  // namespace

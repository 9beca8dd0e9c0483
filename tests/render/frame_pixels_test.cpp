// Frames drawn by drawFrame in a real window, read back and looked at:
// where the markers and objects show and in what colours, what the keys do
// to the picture, and golden images of a few states.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "render/render.h"
#include "scene/scene_state.h"
#include "support/scene_window.h"
#include "support/states.h"

namespace {

class Frame : public SceneWindowTest {
  protected:
    void pressKeys(const std::string& keys) {
        for (const char key : keys) {
            handleKey(static_cast<unsigned char>(key), 0, 0);
        }
    }
    void pressSpecial(int key, int times) {
        for (int k = 0; k < times; ++k) {
            handleSpecialKey(key, 0, 0);
        }
    }

    Image drawChecked() {
        Image image = drawAndReadFrame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return image;
    }

    // How many pixels of exactly a marker's colour lie around light i. The
    // colours and places are written out, not read from the settings under
    // test: red, white and green, 255 * 0.2 = 51 for the weak channels.
    int markerPixels(const Image& image, int i) {
        const Pixel colors[lightCount] = {{255, 51, 51}, {255, 255, 255}, {51, 255, 51}};
        const double places[lightCount][3] = {{-5, 5, 0}, {0, 5, 0}, {5, 5, 0}};
        int x = 0;
        int y = 0;
        projectToImage(places[i][0], places[i][1], places[i][2], x, y);
        const Pixel expected = colors[i];
        return countPixelsNear(image, x, y, 8, [&](Pixel p) {
            return std::abs(p.red - expected.red) <= 2 && std::abs(p.green - expected.green) <= 2 &&
                   std::abs(p.blue - expected.blue) <= 2;
        });
    }

    Pixel pixelAt(const Image& image, double x, double y, double z) {
        int imageX = 0;
        int imageY = 0;
        projectToImage(x, y, z, imageX, imageY);
        const bool inside =
            imageX >= 0 && imageY >= 0 && imageX < image.width && imageY < image.height;
        EXPECT_TRUE(inside) << "(" << x << ", " << y << ", " << z << ") is outside the frame";
        return inside ? image.at(imageX, imageY) : Pixel{-1, -1, -1};
    }
};

// Points on the near side of each object, seen from the start view.
constexpr double coneSide[] = {2.0, 0.4, 0.6};
constexpr double capSide[] = {2.0, 1.7, 0.7};
constexpr double figureBody[] = {-2.0, 2.0, 0.2};
constexpr double floorFront[] = {0.0, 0.0, 3.0};

bool isDarkRedLit(Pixel p) {
    return p.red > 150 && p.red > 2 * p.green && p.red > 2 * p.blue;
}
bool isBlueLit(Pixel p) {
    return p.blue > 100 && p.blue > p.red && p.blue > p.green;
}
bool isWhiteLit(Pixel p) {
    return p.red > 200 && p.green > 200 && p.blue > 200;
}
bool isBlack(Pixel p) {
    return p.red == 0 && p.green == 0 && p.blue == 0;
}

TEST_F(Frame, StartStateShowsTheThreeMarkersInTheirLightsColours) {
    const Image image = drawChecked();
    for (int i = 0; i < lightCount; ++i) {
        EXPECT_GE(markerPixels(image, i), 5) << "marker " << i;
    }
    expectMatchesGolden(image, "start");
}

TEST_F(Frame, FilledObjectsShowTheirMaterialsColours) {
    pressKeys("w");
    const Image image = drawChecked();
    struct {
        const char* name;
        const double* point;
        bool (*looksRight)(Pixel);
    } const objects[] = {
        {"cone", coneSide, isDarkRedLit},
        {"cap", capSide, isDarkRedLit},
        {"figure", figureBody, isBlueLit},
        {"floor", floorFront, isWhiteLit},
    };
    for (const auto& object : objects) {
        const Pixel p = pixelAt(image, object.point[0], object.point[1], object.point[2]);
        EXPECT_TRUE(object.looksRight(p))
            << object.name << " shows (" << p.red << ", " << p.green << ", " << p.blue << ")";
    }
    expectMatchesGolden(image, "filled");
}

TEST_F(Frame, DirectionalLightsHaveNoMarkersUntilHAgain) {
    pressKeys("h");
    const Image directional = drawChecked();
    for (int i = 0; i < lightCount; ++i) {
        EXPECT_EQ(markerPixels(directional, i), 0) << "marker " << i;
    }
    pressKeys("h");
    const Image positional = drawChecked();
    for (int i = 0; i < lightCount; ++i) {
        EXPECT_GE(markerPixels(positional, i), 5) << "marker " << i;
    }
}

TEST_F(Frame, LightOneOffTakesAwayItsMarkerAndItsRedLight) {
    pressKeys("w");
    const Image allOn = drawChecked();
    pressKeys("1");
    const Image redOff = drawChecked();
    EXPECT_EQ(markerPixels(redOff, 0), 0);
    EXPECT_GE(markerPixels(redOff, 1), 5);
    EXPECT_GE(markerPixels(redOff, 2), 5);

    // The red light adds red, ambient and diffuse, to the blue figure.
    const Pixel before = pixelAt(allOn, figureBody[0], figureBody[1], figureBody[2]);
    const Pixel after = pixelAt(redOff, figureBody[0], figureBody[1], figureBody[2]);
    EXPECT_LT(after.red, before.red - 20);
    EXPECT_LE(std::abs(after.blue - before.blue), std::abs(after.red - before.red));
    expectMatchesGolden(redOff, "white_and_green");

    pressKeys("1");
    const Image restored = drawChecked();
    EXPECT_GE(markerPixels(restored, 0), 5);
    EXPECT_EQ(compareImages(allOn, restored, 0).differingPixels, 0);
}

TEST_F(Frame, FromBelowWithCullingTheFloorVanishes) {
    pressKeys("w");
    pressSpecial(GLUT_KEY_DOWN, 10);  // elevation -30 at the start rate
    ASSERT_EQ(scene.elevation, -30.0F);
    const double floorPoints[][3] = {{0, 0, 0}, {-3, 0, 3}, {3, 0, 2}, {0, 0, 3.5}};

    const Image unculled = drawChecked();
    for (const auto& point : floorPoints) {
        EXPECT_TRUE(isWhiteLit(pixelAt(unculled, point[0], point[1], point[2])))
            << "floor at (" << point[0] << ", " << point[2] << ") without culling";
    }
    pressKeys("c");
    const Image culled = drawChecked();
    for (const auto& point : floorPoints) {
        EXPECT_TRUE(isBlack(pixelAt(culled, point[0], point[1], point[2])))
            << "floor at (" << point[0] << ", " << point[2] << ") with culling";
    }
    expectMatchesGolden(culled, "from_below_culled");
}

TEST_F(Frame, ZeroSizedWindowsStillDraw) {
    const int sizes[][2] = {{640, 0}, {0, 360}, {0, 0}};
    for (const auto& size : sizes) {
        handleResize(size[0], size[1]);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], size[0]);
        EXPECT_EQ(viewport[3], size[1]);
        GLdouble projection[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        for (const double value : projection) {
            EXPECT_TRUE(std::isfinite(value)) << size[0] << " by " << size[1];
        }
        drawFrame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << size[0] << " by " << size[1];
    }
    // A window of zero height takes the aspect of a 640 by 1 one.
    handleResize(640, 0);
    GLdouble zeroHeight[16];
    glGetDoublev(GL_PROJECTION_MATRIX, zeroHeight);
    handleResize(640, 1);
    GLdouble oneHigh[16];
    glGetDoublev(GL_PROJECTION_MATRIX, oneHigh);
    EXPECT_EQ(zeroHeight[0], oneHigh[0]);
    EXPECT_EQ(zeroHeight[5], oneHigh[5]);
}

class GoldenFrame : public Frame, public ::testing::WithParamInterface<const char*> {};

// The golden frames of states no test above reaches on its way.
TEST_P(GoldenFrame, MatchesItsGoldenImage) {
    pressState(stateNamed(GetParam()), handleKey, handleSpecialKey, handleResize);
    expectMatchesGolden(drawChecked(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(KeyStates, GoldenFrame,
                         ::testing::Values("flat", "directional", "turned_filled",
                                           "cap_resolution_20", "cap_resolution_3_filled"));

// The rule golden frames are held to, on real frames: it must reject a
// frame a few pixels wrong, as a light marker drawn coarser makes it, and
// accept the differences it allows.
class GoldenRule : public Frame {
  protected:
    // The start frame with the red light's marker drawn over with `slices`
    // slices and `stacks` stacks: the marker of 10 again in black first, the same
    // lines at the same depth, which takes away exactly its pixels, then
    // the new one in the light's colour.
    Image startFrameWithRedMarkerOf(int slices, int stacks) {
        drawFrame();  // leaves the view transform in the model-view matrix
        const GLfloat* black = glArray(scene.blackColor);
        const HomogeneousPoint& at = scene.lightPosition[0];
        glDepthFunc(GL_LEQUAL);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
        glPushMatrix();
        {
            glTranslatef(at.x, at.y, at.z);
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
            glutWireSphere(0.125, 10, 10);
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, glArray(scene.lightColor[0]));
            glutWireSphere(0.125, slices, stacks);
        }
        glPopMatrix();
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
        glDepthFunc(GL_LESS);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return readFrame();
    }
};

// Every channel of every pixel moved by `levels`, away from the end of
// its range.
Image shiftedBy(Image image, int levels) {
    for (uint8_t& channel : image.rgb) {
        channel =
            static_cast<uint8_t>(channel + levels <= 255 ? channel + levels : channel - levels);
    }
    return image;
}

// The first `count` pixels of the middle row turned to their opposite colour.
Image withPixelsInverted(Image image, int count) {
    const size_t middle = static_cast<size_t>(image.height / 2) * image.width * 3;
    for (size_t i = middle; i < middle + static_cast<size_t>(count) * 3; ++i) {
        image.rgb[i] = static_cast<uint8_t>(255 - image.rgb[i]);
    }
    return image;
}

TEST_F(GoldenRule, RejectsAFewWrongPixelsAndAcceptsTheDifferencesItAllows) {
    const Image start = drawChecked();
    ASSERT_TRUE(looksTheSame(start, startFrameWithRedMarkerOf(10, 10)))
        << "the marker drawn over with itself is not the start frame";
    Image smaller = start;
    smaller.height -= 1;
    smaller.rgb.resize(smaller.rgb.size() - static_cast<size_t>(start.width) * 3);

    struct {
        const char* what;
        Image frame;
        bool accepted;
    } const cases[] = {
        {"the red marker with one stack fewer", startFrameWithRedMarkerOf(10, 9), false},
        {"the red marker with one slice fewer", startFrameWithRedMarkerOf(9, 10), false},
        {"the red marker with 9 slices and stacks", startFrameWithRedMarkerOf(9, 9), false},
        {"the red marker with one slice more", startFrameWithRedMarkerOf(11, 10), false},
        {"every channel 8 levels off", shiftedBy(start, 8), true},
        {"every channel 9 levels off", shiftedBy(start, 9), false},
        {"2 pixels inverted", withPixelsInverted(start, 2), true},
        {"3 pixels inverted", withPixelsInverted(start, 3), false},
        {"one row fewer", smaller, false},
    };
    for (const auto& one : cases) {
        const ImageDifference difference = compareImages(start, one.frame, 0);
        printf("%s: %ld pixels differ, by up to %d levels\n", one.what, difference.differingPixels,
               difference.largestChannelDifference);
        EXPECT_EQ(looksTheSame(start, one.frame), one.accepted)
            << one.what << ": " << difference.differingPixels << " pixels differ, by up to "
            << difference.largestChannelDifference << " levels";
        // The golden image on file is held to the same rule.
        EXPECT_EQ(compareWithGolden(one.frame, "start", false).matches, one.accepted) << one.what;
    }
}

}  // namespace

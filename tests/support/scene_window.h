// A real freeglut window with its own GL context, set up the way main sets
// it up, for tests that drive the program's handlers directly.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "golden.h"
#include "image.h"

class SceneWindowTest : public ::testing::Test {
  protected:
    // Fresh start values, a fresh window and context, setupRendering, and
    // the projection for 640 by 360. Every test starts from the program's
    // start state.
    void SetUp() override;
    void TearDown() override;

    // Lets freeglut handle what is pending and returns how many times it
    // called the display callback since the last call.
    int redrawsSinceLastCheck();

    // Draws one frame with drawFrame and reads it back from the back buffer,
    // which still holds the frame after the swap on this renderer.
    Image drawAndReadFrame();

    // Reads the back buffer as the last frame and what was drawn after it
    // left it.
    Image readFrame();

    // Where a point of the scene lands in the last frame's image (x from
    // the left, y from the top).
    void projectToImage(double x, double y, double z, int& imageX, int& imageY);

    int window = 0;
};

// Where the GL context disagrees with the scene's toggles (polygon mode,
// culling, shade model, each light, the local viewer); empty if nowhere.
std::string glDisagreementsWithScene();

// The w of light i's position as GL holds it, as the last frame sent it.
float glLightPositionW(int i);

// The current window's back buffer as the last frame left it, over the
// viewport: it still holds the frame after the swap on this renderer.
Image readBackBuffer();

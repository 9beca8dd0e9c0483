// The real executable on the display, seen and driven from outside: its
// usage text, its window, real key presses, and Escape.
// GoogleTest before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/glx.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "support/program_fixture.h"

namespace {

TEST_F(Program, PrintsTheUsageOnceWhileRunningAndEscapeEndsWithStatusOne) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The usage reaches the pipe while the program is still running.
    EXPECT_EQ(program->readLines(5, startSeconds), usageText);
    expectEscapeEndsWithStatusOne();
    EXPECT_EQ(program->readRest(5), "") << "nothing more after the usage";
}

TEST_F(Program, OpensItsWindowAt10By60Sized640By360DoubleBufferedWithDepth) {
    ASSERT_NO_FATAL_FAILURE(start());
    const WindowGeometry geometry = windowGeometry(display, window);
    EXPECT_EQ(geometry.x, VANTREL_CLIENT_X);
    EXPECT_EQ(geometry.y, VANTREL_CLIENT_Y);
    EXPECT_EQ(geometry.width, 640);
    EXPECT_EQ(geometry.height, 360);

    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(display, window, &attributes), 0);
    XVisualInfo wanted;
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    ASSERT_NE(visual, nullptr);
    int rgba = 0;
    int doubleBuffer = 0;
    int depthBits = 0;
    glXGetConfig(display, visual, GLX_RGBA, &rgba);
    glXGetConfig(display, visual, GLX_DOUBLEBUFFER, &doubleBuffer);
    glXGetConfig(display, visual, GLX_DEPTH_SIZE, &depthBits);
    XFree(visual);
    EXPECT_TRUE(rgba);
    EXPECT_TRUE(doubleBuffer);
    EXPECT_GT(depthBits, 0);
}

TEST_F(Program, RealKeyPressesChangeThePictureAsTheKeysSay) {
    ASSERT_NO_FATAL_FAILURE(start());
    expectFrame("start");
    pressKeys({"w"});
    expectFrame("filled");
    pressKeys({"s"});
    expectFrame("flat_filled");
    pressKeys({"s", "h"});
    expectFrame("directional_filled");
    std::vector<std::string> turn = {"h"};
    turn.insert(turn.end(), 10, "Left");
    turn.insert(turn.end(), 5, "Up");
    pressKeys(turn);
    expectFrame("turned_filled");
    pressKeys({"w", "1"});  // back to wireframe, then the red light off
    pressKeys({"Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
               "Right", "Down", "Down", "Down", "Down", "Down", "w"});
    expectFrame("red_light_off");
    expectEscapeEndsWithStatusOne();
}

TEST_F(Program, ResolutionAndCullingKeysChangeThePictureAsTheKeysSay) {
    ASSERT_NO_FATAL_FAILURE(start());
    std::vector<std::string> keys(14, "M");
    keys.insert(keys.end(), 3, "Up");
    pressKeys(keys);
    expectFrame("cap_resolution_20");
    // Back to the start's resolution and view, then filled, culled, from below.
    keys.assign(14, "m");
    keys.insert(keys.end(), 13, "Down");
    keys.insert(keys.end(), {"w", "c"});
    pressKeys(keys);
    expectFrame("culled_from_below");
    expectEscapeEndsWithStatusOne();
}

// Words the program does not use and values the toolkit cannot read leave
// it as it starts without them.
class IgnoredArguments : public Program, public ::testing::WithParamInterface<CommandLine> {};

TEST_P(IgnoredArguments, LeaveItAsItStartsWithout) {
    ASSERT_NO_FATAL_FAILURE(start(GetParam().arguments));
    EXPECT_EQ(program->readLines(5, startSeconds), usageText);
    const WindowGeometry geometry = windowGeometry(display, window);
    EXPECT_EQ(geometry.x, VANTREL_CLIENT_X);
    EXPECT_EQ(geometry.y, VANTREL_CLIENT_Y);
    EXPECT_EQ(geometry.width, 640);
    EXPECT_EQ(geometry.height, 360);
    expectFrame("start");
    expectEscapeEndsWithStatusOne();
}

const CommandLine ignoredCommandLines[] = {
    {"words_the_toolkit_does_not_take", {"--foo", "bar", ""}},
    {"geometry_the_toolkit_cannot_parse", {"-geometry", "not-a-geometry"}},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, IgnoredArguments, ::testing::ValuesIn(ignoredCommandLines),
                         commandLineName);

}  // namespace

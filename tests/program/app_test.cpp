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

// From state to state in one run: a toggle pressed again undoes itself,
// and Right and Down take back Left and Up.
TEST_F(Program, RealKeyPressesChangeThePictureAsTheKeysSay) {
    ASSERT_NO_FATAL_FAILURE(start());
    for (const char* state :
         {"start", "filled", "flat", "directional", "turned_filled", "white_and_green"}) {
        ASSERT_NO_FATAL_FAILURE(reach(state));
        expectFrame(state);
    }
    expectEscapeEndsWithStatusOne();
}

TEST_F(Program, ResolutionAndCullingKeysChangeThePictureAsTheKeysSay) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Back to the start's resolution and view on the way from one to the other.
    for (const char* state : {"cap_resolution_20", "from_below_culled"}) {
        ASSERT_NO_FATAL_FAILURE(reach(state));
        expectFrame(state);
    }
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

// The real executable on the display, seen and driven from outside: its
// usage text, its window, real key presses, and Escape.
// GoogleTest before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/golden.h"
#include "support/program.h"
#include "support/x_window.h"

namespace {

const char* const usageText =
    "Arrow keys control viewpoint.\n"
    "Press \"w\" to toggle wireframe mode.\n"
    "Press \"c\" to toggle culling of back faces.\n"
    "Press \"M\" or \"m\" to increase or decrease resolution of mushroom cap.\n"
    "Press \"R\" or \"r\" to increase or decrease rate of movement (respectively).\n";

// Sanitizer builds start slowly: the waits are generous, and end as soon as
// what they wait for is there.
constexpr double startSeconds = 30;
constexpr double frameSeconds = 15;

class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display";
    }
    void TearDown() override {
        program.reset();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    // Starts the program and waits for its window.
    void start(const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> command = {VANTREL_EXECUTABLE};
        command.insert(command.end(), arguments.begin(), arguments.end());
        program = std::make_unique<RunningProgram>(command);
        ASSERT_TRUE(program->started());
        window = waitForWindow(display, "Vantrel", startSeconds);
        ASSERT_NE(window, 0U) << "no window titled \"Vantrel\" appeared";
    }

    // Real key presses, through the X server, to the program's window.
    void pressKeys(const std::vector<std::string>& keys) {
        std::vector<std::string> command = {
            "xdotool", "windowfocus", "--sync", std::to_string(window), "key", "--delay", "20"};
        command.insert(command.end(), keys.begin(), keys.end());
        ASSERT_EQ(runCommand(command), 0) << "xdotool failed";
    }

    // Waits for the window to show the golden frame of that name.
    void expectFrame(const std::string& name) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(frameSeconds);
        GoldenResult result;
        do {
            result = compareWithGolden(captureWindow(display, window), name, false);
            if (result.matches || !result.found) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        if (!result.matches) {
            result = compareWithGolden(captureWindow(display, window), name);
        }
        EXPECT_TRUE(result.matches) << "the window on screen: " << result.report;
    }

    void expectEscapeEndsWithStatusOne() {
        pressKeys({"Escape"});
        const int status = program->waitForExit(startSeconds);
        ASSERT_NE(status, -1) << "still running after Escape";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }

    Display* display = nullptr;
    std::unique_ptr<RunningProgram> program;
    Window window = 0;
};

TEST_F(Program, PrintsTheUsageOnceWhileRunningAndEscapeEndsWithStatusOne) {
    start();
    // The usage reaches the pipe while the program is still running.
    EXPECT_EQ(program->readLines(5, startSeconds), usageText);
    expectEscapeEndsWithStatusOne();
    EXPECT_EQ(program->readRest(5), "") << "nothing more after the usage";
}

TEST_F(Program, OpensItsWindowAt10By60Sized640By360DoubleBufferedWithDepth) {
    start();
    const WindowGeometry geometry = windowGeometry(display, window);
    EXPECT_EQ(geometry.x, 10);
    EXPECT_EQ(geometry.y, 60);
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
    start();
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

TEST_F(Program, ArgumentsTheToolkitDoesNotTakeChangeNothing) {
    start({"--foo", "bar", ""});
    EXPECT_EQ(program->readLines(5, startSeconds), usageText);
    const WindowGeometry geometry = windowGeometry(display, window);
    EXPECT_EQ(geometry.width, 640);
    EXPECT_EQ(geometry.height, 360);
    expectFrame("start");
    expectEscapeEndsWithStatusOne();
}

}  // namespace

// A fixture for tests of the real executable: starts it on the display,
// finds its window, presses real keys and compares the screen.
#pragma once

// GoogleTest before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "golden.h"
#include "program.h"
#include "states.h"
#include "x_window.h"

#ifndef VANTREL_EXECUTABLE
#error "VANTREL_EXECUTABLE must name the program under test"
#endif

// A program built for Windows prints its lines with CR LF, and may run
// through a launcher (Wine); its window's client area lies inside the frame
// the toolkit placed at (10, 60).
#ifndef VANTREL_LINE_END
#define VANTREL_LINE_END "\n"
#endif
#ifndef VANTREL_CLIENT_X
#define VANTREL_CLIENT_X 10
#define VANTREL_CLIENT_Y 60
#endif

inline const char* const usageText =
    "Arrow keys control viewpoint." VANTREL_LINE_END
    "Press \"w\" to toggle wireframe mode." VANTREL_LINE_END
    "Press \"c\" to toggle culling of back faces." VANTREL_LINE_END
    "Press \"M\" or \"m\" to increase or decrease resolution of mushroom cap." VANTREL_LINE_END
    "Press \"R\" or \"r\" to increase or decrease rate of movement "
    "(respectively)." VANTREL_LINE_END;

// Sanitizer builds start slowly, and a small machine under load more slowly
// still: the waits are generous, and end as soon as what they wait for is
// there, or as soon as it is plain that it never will be.
inline constexpr double startSeconds = 60;
inline constexpr double frameSeconds = 30;

// A command line with a name, for tables of them: the name is the case's
// test name and what a failure prints.
struct CommandLine {
    const char* name;
    std::vector<std::string> arguments;
};

inline void PrintTo(const CommandLine& commandLine, std::ostream* out) {
    *out << commandLine.name;
}

inline std::string commandLineName(const ::testing::TestParamInfo<CommandLine>& info) {
    return info.param.name;
}

class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display";
        // A request about a window that has just gone is no reason to end
        // the test process, which is Xlib's default answer to any error.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    void TearDown() override {
        program.reset();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    // Starts the program and waits for its window.
    void start(const std::vector<std::string>& arguments = {}) {
#ifdef VANTREL_LAUNCHER
        std::vector<std::string> command = {VANTREL_LAUNCHER, VANTREL_EXECUTABLE};
#else
        std::vector<std::string> command = {VANTREL_EXECUTABLE};
#endif
        command.insert(command.end(), arguments.begin(), arguments.end());
        startCommand(command);
    }

    // The same, for a command that runs the program (a tracer, say).
    void startCommand(const std::vector<std::string>& command) {
        windowsBefore = viewableWindows(display);
        pressed = State();
        program = std::make_unique<RunningProgram>(command);
        waitForItsWindow();
    }

    // Waits for the program's window, and stops waiting as soon as the
    // program has ended or has put up a window with another title instead.
    void waitForItsWindow() {
        ASSERT_TRUE(program->started()) << "could not start " << VANTREL_EXECUTABLE;
        std::string why;
        window = waitForWindow(
            display, "Vantrel", startSeconds, 20,
            [this] { return reasonToStopWaiting(display, *program, windowsBefore); }, &why);
        ASSERT_NE(window, 0U) << why;
    }

    // Real key presses, through the X server, to the program's window.
    void pressKeys(const std::vector<std::string>& keys, int delayMs = 20) {
        std::vector<std::string> command = {
            "xdotool", "windowfocus",          "--sync", std::to_string(window), "key",
            "--delay", std::to_string(delayMs)};
        command.insert(command.end(), keys.begin(), keys.end());
        pressed.keys.insert(pressed.keys.end(), keys.begin(), keys.end());
        ASSERT_EQ(runCommand(command), 0) << "xdotool failed";
    }

    // Takes the running program on to the named state of docs/states.txt
    // by real keys: those that differ between the keys pressed so far and
    // the state's own, so that toggles are pressed again and turns taken
    // back on the way.
    void reach(const std::string& name) {
        std::string why;
        const State* found = findState(name, why);
        ASSERT_NE(found, nullptr) << why;
        const State& state = *found;
        ASSERT_FALSE(state.hasSize()) << name << " sets the window's size, which keys cannot";
        std::vector<std::string> keys;
        ASSERT_TRUE(keysFromTo(pressed, state, keys))
            << "counting keys does not say how to go on to " << name
            << " from here (a rate changed, or a limit reached): start the program again";
        if (!keys.empty()) {
            pressKeys(keys);
        }
    }

    // Waits for the window to show the golden frame of that name.
    void expectFrame(const std::string& name) {
        Image golden;
        Image shown = captureWindow(display, window);
        if (readPng(goldenImagePath(name), golden)) {
            shown = waitForScreen(display, window, frameSeconds, [&golden](const Image& now) {
                return looksTheSame(golden, now);
            });
        }
        const GoldenResult result = compareWithGolden(shown, name);
        EXPECT_TRUE(result.matches) << "the window on screen, after waiting up to " << frameSeconds
                                    << " s for golden frame \"" << name << "\": " << result.report;
    }

    // The screen once it has stopped changing: no new frame for 300 ms.
    Image settledScreen() {
        return ::settledScreen(display, window, 300, frameSeconds);
    }

    // Waits for the screen to show something other than `before`.
    bool screenChangesFrom(const Image& before) {
        auto differs = [&before](const Image& now) {
            return compareImages(before, now, 0).differingPixels != 0;
        };
        return differs(waitForScreen(display, window, frameSeconds, differs));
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
    std::vector<Window> windowsBefore;
    State pressed;  // the keys pressed since the start
};

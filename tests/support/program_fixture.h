// A fixture for tests of the real executable: starts it on the display,
// finds its window, presses real keys and compares the screen.
#pragma once

// GoogleTest before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "golden.h"
#include "program.h"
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

// Why waiting for the program's window is pointless: it has ended, or it
// has put up a window of another title (one not among `before`); "" if
// neither.
inline std::string reasonToStopWaiting(Display* display, RunningProgram& program,
                                       const std::vector<Window>& before) {
    if (program.hasEnded()) {
        return "the program ended (" + describeStatus(program.waitForExit(0)) +
               ") before a window titled \"Vantrel\" appeared";
    }
    for (const Window shown : viewableWindows(display)) {
        const bool isNew = std::find(before.begin(), before.end(), shown) == before.end();
        // One titled "Vantrel" that has just come up is found next time;
        // untitled ones are helpers (Wine puts some up).
        const std::string title = windowTitle(display, shown);
        if (isNew && !title.empty() && title != "Vantrel") {
            return "the program put up a window titled \"" + title + "\", not \"Vantrel\"";
        }
    }
    return "";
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
        EXPECT_TRUE(result.matches) << "the window on screen, after waiting up to " << frameSeconds
                                    << " s for golden frame \"" << name << "\": " << result.report;
    }

    // The screen once it has stopped changing: no new frame for 300 ms.
    Image settledScreen() {
        Image last = captureWindow(display, window);
        for (int quiet = 0, tries = 0; quiet < 6 && tries < 600; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Image now = captureWindow(display, window);
            quiet = compareImages(last, now, 0).differingPixels == 0 ? quiet + 1 : 0;
            last = std::move(now);
        }
        return last;
    }

    // Waits for the screen to show something other than `before`.
    bool screenChangesFrom(const Image& before) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(frameSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (compareImages(before, captureWindow(display, window), 0).differingPixels != 0) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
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
};

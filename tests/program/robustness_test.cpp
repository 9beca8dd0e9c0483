// The real executable under rough handling from outside: a thousand real
// key presses, its window closed or destroyed, and its display gone. Command
// lines the toolkit cannot use are among cannot_start_test's cases.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/program_fixture.h"

namespace {

// Ended promptly, by itself, and not by a signal (no crash, no core).
void expectEndedByItself(int status, const char* after) {
    printf("%s: the program ended with %s\n", after, describeStatus(status).c_str());
    EXPECT_NE(status, -1) << after << ": no end within the time allowed";
    EXPECT_TRUE(status != -1 && WIFEXITED(status)) << after << ": " << describeStatus(status);
}

constexpr double endSeconds = 10;

TEST_F(Program, AnswersAfterAThousandRealKeyPresses) {
    ASSERT_NO_FATAL_FAILURE(start());
    const char* const keys[] = {"w", "c", "s", "1",    "2",     "3",     "h",     "M",
                                "m", "R", "r", "Left", "Right", "Up",    "Down",  "a",
                                "W", "0", "9", "F1",   "Home",  "Prior", "space", "Tab"};
    const unsigned seed = 20261222U;
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> pick(0, sizeof keys / sizeof keys[0] - 1);
    constexpr int presses = 1000;
    std::vector<std::string> batch;
    for (int press = 0; press < presses; ++press) {
        batch.emplace_back(keys[pick(random)]);
        if (batch.size() == 100) {
            pressKeys(batch, 2);
            batch.clear();
        }
    }
    const Image afterStorm = settledScreen();
    pressKeys({"w"});
    EXPECT_TRUE(screenChangesFrom(afterStorm)) << "no new picture after w";
    printf("%d real key presses (seed %u), then w changed the picture\n", presses, seed);
    expectEscapeEndsWithStatusOne();
}

TEST_F(Program, EndsWhenItsWindowIsAskedToClose) {
    ASSERT_NO_FATAL_FAILURE(start());
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XSync(display, False);
    expectEndedByItself(program->waitForExit(endSeconds), "window asked to close");
}

// What xkill does: the server closes the program's connection.
TEST_F(Program, EndsWhenItsConnectionIsKilled) {
    ASSERT_NO_FATAL_FAILURE(start());
    XKillClient(display, window);
    XSync(display, False);
    expectEndedByItself(program->waitForExit(endSeconds), "connection killed");
}

// CPU time the process has used, in clock ticks.
long cpuTicks(pid_t pid) {
    FILE* stat = fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    long user = 0;
    long system = 0;
    if (stat != nullptr) {
        // Fields 14 and 15, after the command name in parentheses.
        if (fscanf(stat, "%*d (%*[^)]) %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &user,
                   &system) != 2) {
            user = system = 0;
        }
        fclose(stat);
    }
    return user + system;
}

// The toolkit takes no notice of its window being destroyed by another
// client: the program learns of it only when it next draws into the window
// (an X error, and the toolkit ends it). With no frame pending it waits in
// its event loop, idle, until it is ended; here the fixture ends it.
TEST_F(Program, ADestroyedWindowEndsItOnItsNextFrameOrLeavesItIdle) {
    ASSERT_NO_FATAL_FAILURE(start());
    expectFrame("start");  // the first frame is drawn: nothing is pending
    XDestroyWindow(display, window);
    XSync(display, False);
    int status = program->waitForExit(2);
    if (status == -1) {
        const long before = cpuTicks(program->pid());
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long used = cpuTicks(program->pid()) - before;
        printf("window destroyed: still running, idle (%ld ticks of CPU in a second)\n", used);
        EXPECT_LE(used, 5) << "busy after its window was destroyed";
    } else {
        expectEndedByItself(status, "window destroyed");
    }
}

TEST(ProgramDisplay, EndsWhenItsDisplayGoes) {
    // A display of its own, to take away from under the program.
    RunningProgram server(
        {"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"}, true);
    ASSERT_TRUE(server.started());
    const std::string number = server.readLines(1, 30);
    ASSERT_FALSE(number.empty()) << "Xvfb gave no display number";
    const std::string name = ":" + number.substr(0, number.find('\n'));
    Display* display = XOpenDisplay(name.c_str());
    ASSERT_NE(display, nullptr) << name;

    RunningProgram program({"env", "DISPLAY=" + name, VANTREL_EXECUTABLE}, true);
    std::string why;
    const bool shown = waitForWindow(
                           display, "Vantrel", startSeconds, 20,
                           [&] { return reasonToStopWaiting(display, program, {}); }, &why) != 0;
    XCloseDisplay(display);
    ASSERT_TRUE(shown) << why << " on " << name;
    EXPECT_EQ(program.readLines(5, startSeconds), usageText);

    kill(server.pid(), SIGTERM);
    ASSERT_NE(server.waitForExit(endSeconds), -1) << "Xvfb did not end";
    const int status = program.waitForExit(endSeconds);
    expectEndedByItself(status, "display gone");
    printf("display gone: the toolkit said: %s", program.readErrors(1).c_str());
}

}  // namespace

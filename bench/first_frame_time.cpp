// first_frame_time PROGRAM [RUNS]: how long the program takes from its start
// to its first frame on screen, seen from outside: the time from spawning
// it to its window being mapped, and to the window showing its first
// pixels. Prints each run and the medians.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/program.h"
#include "support/x_window.h"

using Clock = std::chrono::steady_clock;

static double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

static double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s PROGRAM [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? atoi(argv[2]) : 9;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    std::vector<double> mapped;
    std::vector<double> firstFrame;
    for (int run = 0; run < runs; ++run) {
        {
            const Clock::time_point start = Clock::now();
            const RunningProgram program({argv[1]});
            const Window window = waitForWindow(display, "Vantrel", 30, 1);
            if (window == 0) {
                fprintf(stderr, "%s: no window appeared\n", argv[0]);
                return 1;
            }
            mapped.push_back(msSince(start));
            while (!hasAnyLitPixel(captureWindow(display, window)) && msSince(start) < 30000) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            firstFrame.push_back(msSince(start));
            printf("run %d: window mapped after %.1f ms, first frame on screen after %.1f ms\n",
                   run + 1, mapped.back(), firstFrame.back());
        }  // the program is ended here, by its PID
        for (int wait = 0; wait < 500 && findWindowByTitle(display, "Vantrel") != 0; ++wait) {
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    printf("median of %d runs: window mapped after %.1f ms, first frame after %.1f ms\n", runs,
           median(mapped), median(firstFrame));
    XCloseDisplay(display);
    return 0;
}

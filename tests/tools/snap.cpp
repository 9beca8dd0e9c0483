// vantrel-snap TITLE OUT.png [SECONDS]: waits for the window titled TITLE
// to show its first frame, then saves its pixels as a PNG.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/image.h"
#include "support/x_window.h"

static bool drawn(const Image& image) {
    return std::any_of(image.rgb.begin(), image.rgb.end(),
                       [](uint8_t value) { return value != 0; });
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s TITLE OUT.png [SECONDS]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 3 ? atof(argv[3]) : 20.0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const Window window = waitForWindow(display, argv[1], seconds);
    if (window == 0) {
        fprintf(stderr, "%s: no window titled \"%s\" appeared\n", argv[0], argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    // The window is mapped before its first frame arrives: wait for pixels.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Image image = captureWindow(display, window);
    while (!drawn(image) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        image = captureWindow(display, window);
    }
    XCloseDisplay(display);
    if (!drawn(image) || !writePng(image, argv[2])) {
        fprintf(stderr, "%s: could not save the window's first frame\n", argv[0]);
        return 1;
    }
    return 0;
}

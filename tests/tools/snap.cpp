// vantrel-snap TITLE OUT.png [SECONDS [UNLIKE.png]]: waits for the window
// titled TITLE to show a frame (one that differs from UNLIKE.png, if given),
// then saves its pixels as a PNG.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "support/image.h"
#include "support/x_window.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s TITLE OUT.png [SECONDS [UNLIKE.png]]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 3 ? atof(argv[3]) : 20.0;
    Image unlike;  // by default, a window not yet drawn: all black
    if (argc > 4 && !readPng(argv[4], unlike)) {
        fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[4]);
        return 2;
    }
    auto isNewFrame = [&](const Image& image) {
        if (unlike.width != 0) {
            return compareImages(unlike, image, 0).differingPixels != 0;
        }
        return hasAnyLitPixel(image);
    };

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
    const Image image = waitForScreen(display, window, seconds, isNewFrame);
    XCloseDisplay(display);
    if (!isNewFrame(image) || !writePng(image, argv[2])) {
        fprintf(stderr, "%s: no new frame to save\n", argv[0]);
        return 1;
    }
    return 0;
}

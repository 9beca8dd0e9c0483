/*
 * Finds, watches and captures windows of other programs through Xlib. Searches list the root
 * window's children afresh each time, and the waiting functions poll until a condition holds or a
 * deadline on the steady clock passes. A window can vanish between two calls, so callers need an X
 * error handler that returns, as Xlib's default one ends the process. Captures become top-down RGB
 * images, which the screen waits compare or hand to the caller's test.
 */
#include "x_window.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>

std::string windowTitle(Display* display, Window window) {
    char* name = nullptr;
    // Xlib allocates the name, so it is copied into a string and released with XFree. A window
    // without a name gives an empty title.
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return "";
    }
    std::string title = name;
    XFree(name);
    return title;
}

// Lists only direct children of the root. A window that a window manager has put inside a frame is
// not among them.
static std::vector<Window> topLevelWindows(Display* display) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        windows.assign(children, children + count);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return windows;
}

static bool isViewable(Display* display, Window window) {
    XWindowAttributes attributes;
    // The query gives 0 for a window that has gone since it was listed, which then counts as not
    // viewable.
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

Window findWindowByTitle(Display* display, const std::string& title) {
    for (const Window window : topLevelWindows(display)) {
        if (windowTitle(display, window) == title) {
            return window;
        }
    }
    return 0;
}

std::vector<Window> viewableWindows(Display* display) {
    std::vector<Window> viewable;
    for (const Window window : topLevelWindows(display)) {
        if (isViewable(display, window)) {
            viewable.push_back(window);
        }
    }
    return viewable;
}

// Keys and pictures go only to a window that is viewable: focusing one that
// is merely mapped is an X error.
Window waitForWindow(Display* display, const std::string& title, double seconds, int pollMs,
                     const GiveUpReason& giveUp, std::string* why) {
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // Waits until the server has handled all requests sent so far; False keeps queued events.
        XSync(display, False);
        const Window window = findWindowByTitle(display, title);
        if (window != 0 && isViewable(display, window)) {
            return window;
        }
        // Asked only after the search has failed, so a window that is ready wins over any reason
        // to stop. An empty function means waiting for the full time.
        if (giveUp) {
            const std::string reason = giveUp();
            if (!reason.empty()) {
                if (why != nullptr) {
                    *why = reason;
                }
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    if (why != nullptr) {
        *why = "no viewable window titled \"" + title + "\" within " +
               std::to_string(static_cast<int>(seconds)) + " s";
    }
    return 0;
}

WindowGeometry windowGeometry(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent; this turns the window's upper left
    // corner into root coordinates.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

Image captureWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    Image image;
    XImage* shot =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (shot == nullptr) {
        // An image of no size tells the caller that nothing could be captured.
        return image;
    }
    image.width = attributes.width;
    image.height = attributes.height;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    // A TrueColor visual: each channel sits under its mask.
    auto channel = [](unsigned long value, unsigned long mask) {
        // Moves the mask down to bit 0 and counts the steps: for red at 0xFF0000 the shift is 16
        // and the mask becomes 0xFF, so 0x336699 gives 0x33. The test for 0 keeps an empty mask
        // from looping forever.
        int shift = 0;
        while (mask != 0 && (mask & 1UL) == 0) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<uint8_t>((value >> shift) & mask);
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long value = XGetPixel(shot, x, y);
            uint8_t* out = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
            out[0] = channel(value, shot->red_mask);
            out[1] = channel(value, shot->green_mask);
            out[2] = channel(value, shot->blue_mask);
        }
    }
    // Frees the pixels along with the structure.
    XDestroyImage(shot);
    return image;
}

Image waitForScreen(Display* display, Window window, double seconds,
                    const std::function<bool(const Image&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Captured once before the clock is looked at, so even a wait of 0 seconds returns a picture.
    // The last one is returned on a timeout as well, and the caller must test it again if the
    // difference matters.
    Image shown = captureWindow(display, window);
    while (!done(shown) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        shown = captureWindow(display, window);
    }
    return shown;
}

Image settledScreen(Display* display, Window window, int quietMs, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const auto pause = std::chrono::milliseconds(50);
    Image last = captureWindow(display, window);
    for (int quiet = 0;
         quiet * pause.count() < quietMs && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(pause);
        Image now = captureWindow(display, window);
        // Each capture is compared with the one just before it, and a single differing pixel
        // starts the count again.
        quiet = compareImages(last, now, 0).differingPixels == 0 ? quiet + 1 : 0;
        last = std::move(now);
    }
    return last;
}

std::string reasonToStopWaiting(Display* display, RunningProgram& program,
                                const std::vector<Window>& before) {
    // Checked first, since a program that has ended will put up no window.
    if (program.hasEnded()) {
        return "the program ended (" + describeStatus(program.waitForExit(0)) +
               ") before a window titled \"Vantrel\" appeared";
    }
    for (const Window shown : viewableWindows(display)) {
        // `before` must have been taken before the program started, or its own windows would count
        // as old and be ignored.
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

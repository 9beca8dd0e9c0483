#include "x_window.h"

#include <X11/Xutil.h>

#include <chrono>
#include <thread>

static bool hasTitle(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return false;
    }
    const bool same = title == name;
    XFree(name);
    return same;
}

Window findWindowByTitle(Display* display, const std::string& title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int k = 0; k < count && found == 0; ++k) {
        if (hasTitle(display, children[k], title)) {
            found = children[k];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

Window waitForWindow(Display* display, const std::string& title, double seconds, int pollMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        XSync(display, False);
        if (const Window window = findWindowByTitle(display, title)) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, window, &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                return window;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    return 0;
}

WindowGeometry windowGeometry(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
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
        return image;
    }
    image.width = attributes.width;
    image.height = attributes.height;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    // A TrueColor visual: each channel sits under its mask.
    auto channel = [](unsigned long value, unsigned long mask) {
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
    XDestroyImage(shot);
    return image;
}

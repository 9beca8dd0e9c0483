// Looking at a real window on the X server from outside the program: find
// it by title, read its place and size, take its picture.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "image.h"

// The first top-level window whose title is `title`, or 0.
Window findWindowByTitle(Display* display, const std::string& title);

// Waits up to `seconds` for the window to appear and be mapped, looking
// every `pollMs` milliseconds; 0 if it does not.
Window waitForWindow(Display* display, const std::string& title, double seconds, int pollMs = 20);

struct WindowGeometry {
    int x, y, width, height;  // x and y relative to the root window
};

WindowGeometry windowGeometry(Display* display, Window window);

// The window's pixels as the X server holds them.
Image captureWindow(Display* display, Window window);

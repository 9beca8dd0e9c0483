// Looking at a real window on the X server from outside the program: find
// it by title, read its place and size, take its picture.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

#include "image.h"
#include "program.h"

// The first top-level window whose title is `title`, or 0.
Window findWindowByTitle(Display* display, const std::string& title);

// The top-level windows that are mapped and viewable now.
std::vector<Window> viewableWindows(Display* display);

// The window's title, or "" if it has none.
std::string windowTitle(Display* display, Window window);

// Captures the window until `done` says yes of what it shows, or `seconds`
// have passed; returns the last capture either way.
Image waitForScreen(Display* display, Window window, double seconds,
                    const std::function<bool(const Image&)>& done);

// The window's picture once it has not changed for `quietMs`, or after
// `seconds` at most.
Image settledScreen(Display* display, Window window, int quietMs, double seconds);

// Says why waiting is pointless (the program ended, say), or "" to go on.
using GiveUpReason = std::function<std::string()>;

// Waits up to `seconds` for the window to appear and be viewable, looking
// every `pollMs` milliseconds; 0 if it does not. A wait that `giveUp` ends
// early returns 0 too, with the reason in `why` if given; so does one that
// runs out, with what it waited for and how long.
Window waitForWindow(Display* display, const std::string& title, double seconds, int pollMs = 20,
                     const GiveUpReason& giveUp = nullptr, std::string* why = nullptr);

struct WindowGeometry {
    int x, y, width, height;  // x and y relative to the root window
};

WindowGeometry windowGeometry(Display* display, Window window);

// The window's pixels as the X server holds them.
Image captureWindow(Display* display, Window window);

// Why waiting for `program`'s window is pointless: it has ended, or it has
// put up a titled window (one not among `before`) of another title than
// "Vantrel"; "" if neither.
std::string reasonToStopWaiting(Display* display, RunningProgram& program,
                                const std::vector<Window>& before);

// The program's one window, shared by vantrel, its GLSL twin, vantrel-core
// and the page, and how a program that cannot start says so.
#pragma once

#include <cstddef>

// Escape ends a program with status 1 (scene/keys.cpp). A start that could
// not happen (no display, no context of the kind asked for, a shader that
// does not build) ends it with this, before any frame, so that it never
// reads as the user's Escape.
constexpr int cannotRunStatus = 2;

// What a start-up step writes when it fails: the GL info log, a file's
// name, what was missing.
struct Complaint {
    static constexpr size_t size = 4096;
    char text[size] = "";
};

// Says on standard error, in the program's own words ("vantrel-core: ..."),
// why it cannot run, and ends it with cannotRunStatus.
[[noreturn]] void endUnableToRun(const char* program, const char* why);

// What a program asks of its window beyond vantrel's: `beforeWindow`, if
// given, runs before the window is made, to ask for a kind of context;
// `extraDisplayMode` is added to the display mode; `noContext` is what the
// program says when the context cannot be made.
struct WindowRequest {
    void (*beforeWindow)() = nullptr;
    unsigned int extraDisplayMode = 0;
    const char* noContext = "cannot have an OpenGL context here";
};

// Hands the command line to the toolkit, which takes the options it knows
// (-display, -geometry, ...), and opens the window with a double-buffered
// RGB context and a depth buffer. The context is current afterwards. A
// display that cannot be opened, one without OpenGL or a context that
// cannot be made ends the program through endUnableToRun, in the program's
// words with the toolkit's reason after them.
void openWindow(const char* program, int* argc, char** argv, const WindowRequest& request = {});

// The callbacks a program registers: its keys, its resize and its frame.
struct WindowHandlers {
    void (*key)(unsigned char key, int x, int y);
    void (*specialKey)(int key, int x, int y);
    void (*resize)(int width, int height);
    void (*display)();
};

void setCallbacks(const WindowHandlers& handlers);

// A second real window, with an OpenGL 3.3 core-profile debug context, in
// which vantrel-core's renderer draws: for tests that compare its frames
// with vantrel's, or run it under the debug context's eye.
#pragma once

#include "scene_window.h"

#include <string>
#include <vector>

#include "image.h"

// Opens the window at (x, y), 640 by 360, with a debug context unless told
// otherwise (the benchmarks), starts the renderer in it and sets its lens.
// The windows made after it get the toolkit's default context again.
// Returns the toolkit's window number, or 0 with the reason in `why`.
int openCoreWindow(const char* title, int x, int y, std::string& why, bool debug = true);

// The debug context's messages since the last call, each as a line with its
// type and text; `errors` counts those that report a wrong call (errors,
// deprecated or undefined behaviour).
struct DebugMessages {
    std::vector<std::string> lines;
    int errors = 0;
};
DebugMessages takeDebugMessages();

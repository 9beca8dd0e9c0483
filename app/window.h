// The program's one window, shared by vantrel, its GLSL twin and
// vantrel-core.
#pragma once

// Hands the command line to the toolkit, which takes the options it knows
// (-display, -geometry, ...), and opens the window with a double-buffered
// RGB context and a depth buffer. The context is current afterwards.
// `beforeWindow`, if given, runs between the two, to ask for a kind of
// context; `extraDisplayMode` is added to the display mode.
void openWindow(int* argc, char** argv, void (*beforeWindow)() = nullptr,
                unsigned int extraDisplayMode = 0);

// The keys, the resize and the display callback; the frame is drawn by
// `display`.
void setCallbacks(void (*display)());

// The program's one window, shared by vantrel and its GLSL twin.
#pragma once

// Hands the command line to the toolkit, which takes the options it knows
// (-display, -geometry, ...), and opens the window with a double-buffered
// RGB context and a depth buffer. The context is current afterwards.
void openWindow(int* argc, char** argv);

// The keys, the resize and the display callback; the frame is drawn by
// `display`.
void setCallbacks(void (*display)());

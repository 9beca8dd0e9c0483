// A real freeglut window and GL context, set up as main sets them up:
// for the tests and the benchmarks that call the program's functions.
#pragma once

// Puts the scene at its start values, opens a 640 by 360 window with its own
// context (initialising the toolkit on the first call), runs setupRendering
// and sets the projection. Returns the toolkit's window number.
int openSceneWindow(const char* title);

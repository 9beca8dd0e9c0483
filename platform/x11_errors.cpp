// Xlib's own handler prints a protocol error's block and ends the process
// with status 1. A context that the server refuses is such an error, and it
// is the toolkit's to report (it hands that on to the program), so while
// the window is being made, errors are let pass.
#include "platform/gl.h"

#include <X11/Xlib.h>

static int letPass(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

void letContextErrorsPass() {
    XSetErrorHandler(letPass);
}

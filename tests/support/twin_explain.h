// Explaining a pixel with the equation's own shader: the lab's frame drawn
// once per term through the twin's per-pixel program into a float target,
// the one pixel read back each time.
#pragma once

#include "platform/gl.h"
#include "lab/explain.h"

// `perPixel` is the twin's per-pixel lighting program; (x, y) a pixel of
// the viewport, from its lower left. The frame's own buffers are left as
// they were.
PixelExplanation explainPixel(GLuint perPixel, const LabState& state, int x, int y);

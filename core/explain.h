// Why a pixel of vantrel-core has its colour, in the renderer's own
// numbers: the lab's frame drawn again by the renderer's programs into
// float targets, several terms of the equation a draw, and the one pixel
// of each read back. No copy of the equation is made outside the shaders.
#pragma once

#include "lab/explain.h"

// (x, y) is a pixel of the drawing buffer, from its lower left, and the
// state the one the last frame drew (coreRenderer.lab). Lit per pixel, every
// term of the equation at the point the pixel shows; per vertex, the
// colours of the vertices the pixel is blended from, and the blend. The
// framebuffer, viewport, program, scissor test and vertex array are left
// as they were, and the scissor box too where the test was on. What it
// makes is kept for the next click (CoreExplaining).
PixelExplanation explainCorePixel(int x, int y);

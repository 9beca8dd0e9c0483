// A float colour target with depth, the size of the frame's own, for
// explaining a pixel: the equation's terms drawn unclamped and read back as
// the floats they are. The twin's explainer and vantrel-core's share it;
// vantrel-core's draws several terms at once, one a colour buffer.
#pragma once

#include "platform/gl.h"

// The colour buffers a target may have: as many as vantrel-core's
// per-pixel fragment stage has outputs (glsl/core_per_pixel.frag).
constexpr int floatTargetColorsMost = 8;

struct FloatTarget {
    GLuint framebuffer, depth;
    GLuint colors[floatTargetColorsMost];
    int colorCount;
    int width, height;
};

// Makes the target with `colors` colour buffers (1 to floatTargetColorsMost,
// GL_COLOR_ATTACHMENT0 on) and leaves it bound, drawing into the first;
// false if GL cannot draw into it.
bool makeFloatTarget(FloatTarget& target, int width, int height, int colors = 1);

void deleteFloatTarget(FloatTarget& target);

// A float colour target with depth, the size of the frame's own, for
// explaining a pixel: the equation's terms drawn unclamped and read back as
// the floats they are. The twin's explainer and vantrel-core's share it.
#pragma once

#include "platform/gl.h"

struct FloatTarget {
    GLuint framebuffer, color, depth;
};

// Makes the target and leaves it bound; false if GL cannot draw into it.
bool makeFloatTarget(FloatTarget& target, int width, int height);

void deleteFloatTarget(FloatTarget& target);

// The lab's call list run on fixed-function GL: each call of
// lab/calls.h made as it reads.
#pragma once

#include "platform/gl.h"

#include <vector>

#include "lab/calls.h"

// The number GL is given for one of the list's names.
GLenum glEnumOf(GlName name);

void runGlCall(const GlCall& call);
void runGlCalls(const std::vector<GlCall>& calls);

// The set-up, then one frame (into the back buffer, not swapped).
void runLabFrame(const GlCallList& calls);

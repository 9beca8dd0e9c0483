// The lab's call list run on fixed-function GL: each call of
// lab/calls.h made as it reads.
#pragma once

#include <vector>

#include "lab/calls.h"

void runGlCall(const GlCall& call);
void runGlCalls(const std::vector<GlCall>& calls);

// The set-up, then one frame (into the back buffer, not swapped).
void runLabFrame(const GlCallList& calls);

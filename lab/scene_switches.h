// The lab's switches and the program's SceneState, which the keys change:
// the page keeps the two in step.
#pragma once

#include "lab/state.h"
#include "scene/scene_state.h"

LabSwitches switchesOf(const SceneState& scene);

// Sets the scene's switches, and the w of its light positions to match.
void applySwitches(const LabSwitches& switches, SceneState& scene);

// After a key: the lab takes the scene's switches. The `h` key turns every
// light directional or positional: the lab's positions take its w, and
// keep their own x, y and z.
void followScene(LabState& lab, const SceneState& scene);

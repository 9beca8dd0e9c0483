// The lab's switches and the program's SceneState, which the keys change:
// the page keeps the two in step.
#pragma once

#include "scene/lab_state.h"
#include "scene/scene_state.h"

LabSwitches switchesOf(const SceneState& scene);

// Sets the scene's switches, and the w of its light positions to match.
void applySwitches(const LabSwitches& switches, SceneState& scene);

#include "scene/scene_state.h"

// Every setting starts at the value written beside it in the header.
SceneState scene;

void setLightPositionsW(bool directional) {
    for (HomogeneousPoint& position : scene.lightPosition) {
        position.w = directional ? 0.0F : 1.0F;
    }
}

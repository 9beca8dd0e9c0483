/*
 * Builds the lab's start state, compares states, keeps the lab and the scene's switches in step,
 * and works out lights in eye space. The start is read from a default SceneState, so the program's
 * values are not written out a second time here. Switches pass between scene and lab as one
 * LabSwitches value, while a light's directional or positional nature also lives in its position's
 * w, so code that changes the switch has that w to mind as well. Nothing here keeps state between
 * calls.
 */
#include "lab/state.h"

#include "lab/scene_switches.h"
#include "scene/scene_state.h"

// In LabObject's order, so that an enum value cast to int finds its name.
const char* const labObjectName[labObjectCount] = {"floor", "cone", "cap", "figure"};

// The length comes from the destination alone: `from` must point to at least n floats.
template <int n>
static void copy(float (&to)[n], const float* from) {
    for (int k = 0; k < n; ++k) {
        to[k] = from[k];
    }
}

// Compares with the elements' own ==, so that a NaN anywhere makes two arrays differ, even an
// array and itself.
template <typename T, int n>
static bool same(const T (&a)[n], const T (&b)[n]) {
    for (int k = 0; k < n; ++k) {
        if (!(a[k] == b[k])) {
            return false;
        }
    }
    return true;
}

// The values are matched to LabSwitches by position, not by name: their order must follow its
// declaration.
LabSwitches switchesOf(const SceneState& s) {
    return {s.wireframeMode,     s.cullBackFaces, s.smoothShading,
            s.directionalLights, s.capResolution, s.azimuth,
            s.elevation,         s.moveRate,      {s.lightOn[0], s.lightOn[1], s.lightOn[2]}};
}

void applySwitches(const LabSwitches& switches, SceneState& s) {
    s.wireframeMode = switches.wireframeMode;
    s.cullBackFaces = switches.cullBackFaces;
    s.smoothShading = switches.smoothShading;
    s.directionalLights = switches.directionalLights;
    s.capResolution = switches.capResolution;
    s.azimuth = switches.azimuth;
    s.elevation = switches.elevation;
    s.moveRate = switches.moveRate;
    for (int i = 0; i < lightCount; ++i) {
        s.lightOn[i] = switches.lightOn[i];
    }
    // Only w is written, so each light keeps its x, y and z.
    for (HomogeneousPoint& position : s.lightPosition) {
        position.w = switches.directionalLights ? 0.0F : 1.0F;
    }
}

LabState labStart() {
    // The program's own start values, taken from the one place that has them.
    const SceneState start{};
    LabState state{};
    state.switches = switchesOf(start);
    state.perPixel = false;
    state.lightsBeforeView = false;
    state.embed = false;
    for (int i = 0; i < labLightCount; ++i) {
        LabLight& light = state.lights[i];
        copy(light.position, glArray(start.lightPosition[i]));
        copy(light.ambient, glArray(start.lightColor[i]));
        copy(light.diffuse, glArray(start.lightColor[i]));
        copy(light.specular, glArray(start.lightSpecular[i]));
        // GL's own start for what the program never sets: a spot pointing
        // down -z with no cone, and no fall-off with distance.
        light.spotDirection[0] = 0;
        light.spotDirection[1] = 0;
        light.spotDirection[2] = -1;
        light.spotExponent = 0;
        light.spotCutoff = 180;
        light.constantAttenuation = 1;
        light.linearAttenuation = 0;
        light.quadraticAttenuation = 0;
    }
    copy(state.lightModel.ambient, glArray(start.globalAmbient));
    state.lightModel.localViewer = false;
    state.lightModel.twoSide = false;
    state.normalize = true;

    // The floor's specular stays in force for every object after it.
    const Rgba* const colors[labObjectCount] = {&start.floorColor, &start.coneColor,
                                                &start.capColor, &start.figureColor};
    for (int k = 0; k < labObjectCount; ++k) {
        LabMaterial& material = state.materials[k];
        copy(material.ambient, glArray(*colors[k]));
        copy(material.diffuse, glArray(*colors[k]));
        copy(material.specular, glArray(start.floorSpecular));
        copy(material.emission, glArray(start.blackColor));
        material.shininess = start.materialShininess;
    }
    return state;
}

// Unlike followScene, this puts x, y and z back to the start's too. It leaves
// switches.directionalLights alone, so setting that is up to the caller.
void placeLights(LabState& state, bool directional) {
    const SceneState start{};
    for (int i = 0; i < labLightCount; ++i) {
        copy(state.lights[i].position, glArray(start.lightPosition[i]));
        state.lights[i].position[3] = directional ? 0.0F : 1.0F;
    }
}

static bool operator==(const LabSwitches& a, const LabSwitches& b) {
    return a.wireframeMode == b.wireframeMode && a.cullBackFaces == b.cullBackFaces &&
           a.smoothShading == b.smoothShading && a.directionalLights == b.directionalLights &&
           a.capResolution == b.capResolution && a.azimuth == b.azimuth &&
           a.elevation == b.elevation && a.moveRate == b.moveRate && same(a.lightOn, b.lightOn);
}

static bool operator==(const LabLight& a, const LabLight& b) {
    return same(a.position, b.position) && same(a.ambient, b.ambient) &&
           same(a.diffuse, b.diffuse) && same(a.specular, b.specular) &&
           same(a.spotDirection, b.spotDirection) && a.spotExponent == b.spotExponent &&
           a.spotCutoff == b.spotCutoff && a.constantAttenuation == b.constantAttenuation &&
           a.linearAttenuation == b.linearAttenuation &&
           a.quadraticAttenuation == b.quadraticAttenuation;
}

static bool operator==(const LabMaterial& a, const LabMaterial& b) {
    return same(a.ambient, b.ambient) && same(a.diffuse, b.diffuse) &&
           same(a.specular, b.specular) && same(a.emission, b.emission) &&
           a.shininess == b.shininess;
}

// Fields are compared one by one, so a field added to the state must be added here or in the
// helpers above, or a change in it goes unnoticed.
bool operator==(const LabState& a, const LabState& b) {
    return a.switches == b.switches && a.perPixel == b.perPixel &&
           a.lightsBeforeView == b.lightsBeforeView && a.embed == b.embed &&
           same(a.lights, b.lights) &&
           same(a.lightModel.ambient, b.lightModel.ambient) &&
           a.lightModel.localViewer == b.lightModel.localViewer &&
           a.lightModel.twoSide == b.lightModel.twoSide && a.normalize == b.normalize &&
           same(a.materials, b.materials);
}

void followScene(LabState& lab, const SceneState& s) {
    // Read before the next line overwrites the lab's switches, or no turn would ever be seen.
    // Without a turn the w's stay, even one that disagrees with the switch.
    const bool turned = lab.switches.directionalLights != s.directionalLights;
    lab.switches = switchesOf(s);
    if (turned) {
        for (LabLight& light : lab.lights) {
            light.position[3] = s.directionalLights ? 0.0F : 1.0F;
        }
    }
}

LabEyeLight lightInEyeSpace(const LabState& state, int i, const float view[16]) {
    const LabLight& light = state.lights[i];
    // Zeroed, because the loops below add into it.
    LabEyeLight eye{};
    if (state.lightsBeforeView) {
        copy(eye.position, light.position);
        copy(eye.spotDirection, light.spotDirection);
        return eye;
    }
    // Column k starts at view[k * 4], so the translation, in view[12] to view[14], is scaled by w.
    // With no rotation and view[14] = -5, a light at z = 2 lands at -3 when w is 1, and stays at 2
    // when w is 0.
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) {
            eye.position[row] += view[k * 4 + row] * light.position[k];
        }
    }
    // Stopping at k = 2 leaves the translation out: a direction turns with the view but does not
    // move. Its length is not normalised.
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 3; ++k) {
            eye.spotDirection[row] += view[k * 4 + row] * light.spotDirection[k];
        }
    }
    return eye;
}

// The lighting lab's state: every value the lighting equation reads, and
// the scene's own switches, as plain data. No GL here: the page, the
// renderers and the tests read it; the call list of lab/calls.h
// turns it into the GL calls that set it.
#pragma once

#include <cstdint>

constexpr int labLightCount = 3;

// One of GL_LIGHT0..2, field for field what glLightfv and glLightf set.
// The position is in the scene's coordinates, as the program sends it;
// the spot direction is sent with it, every frame.
struct LabLight {
    float position[4];
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float spotDirection[3];
    float spotExponent;         // 0 to 128
    float spotCutoff;           // degrees, 0 to 90, or 180 for no cone at all
    float constantAttenuation;  // each 0 or more
    float linearAttenuation;
    float quadraticAttenuation;
};

// What glLightModelfv and glLightModeli set.
struct LabLightModel {
    float ambient[4];
    bool localViewer;  // GL_LIGHT_MODEL_LOCAL_VIEWER
    bool twoSide;      // GL_LIGHT_MODEL_TWO_SIDE
};

// What glMaterialfv and glMaterialf set for one object, on both faces.
struct LabMaterial {
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emission[4];
    float shininess;  // 0 to 128
};

// The scene's own switches, named as in SceneState, which the keys keep
// changing as before.
struct LabSwitches {
    int32_t wireframeMode;
    int32_t cullBackFaces;
    bool smoothShading;
    bool directionalLights;
    int32_t capResolution;
    float azimuth;
    float elevation;
    float moveRate;
    bool lightOn[labLightCount];
};

// The objects that carry a material of their own, in the order a frame
// draws them. The light markers take theirs from their lights.
enum class LabObject { floor, cone, cap, figure };
constexpr int labObjectCount = 4;
extern const char* const labObjectName[labObjectCount];  // "floor", "cone", "cap", "figure"

struct LabState {
    LabSwitches switches;
    bool perPixel;          // the equation per pixel instead of per vertex
    bool lightsBeforeView;  // positions sent before the view transform: fixed to the eye
    // The page's, not GL's: laid out for a course page's frame (compact,
    // no focus taken at load), as a link with embed=1 asks.
    bool embed;
    LabLight lights[labLightCount];
    LabLightModel lightModel;
    bool normalize;  // GL_NORMALIZE
    LabMaterial materials[labObjectCount];

    const LabMaterial& material(LabObject object) const {
        return materials[static_cast<int>(object)];
    }
};

// The program's own start: each light's ambient and diffuse its colour,
// every object's specular white (the floor's, left in force), emission
// black, shininess 90, GL's own values for what the program never sets.
LabState labStart();

// Equal field for field (a float by value: 0 and -0 are equal).
bool operator==(const LabState& a, const LabState& b);
inline bool operator!=(const LabState& a, const LabState& b) {
    return !(a == b);
}

// The positions the `h` key gives the lights: the start's x, y and z, with
// w 0 for directional lights or 1 for positional ones.
void placeLights(LabState& state, bool directional);

// Light i's position and spot direction as GL keeps them once sent: in eye
// coordinates. `view` is the model-view matrix when the program sends them
// (column by column, as GL stores it), unless the lights are sent before
// the view transform, when GL keeps them as they are. The position is
// transformed whole, w and all; the direction by the matrix's upper 3 by 3.
struct LabEyeLight {
    float position[4];
    float spotDirection[3];
};
LabEyeLight lightInEyeSpace(const LabState& state, int i, const float view[16]);

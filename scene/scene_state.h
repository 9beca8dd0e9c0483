// The scene's settings: what the keys change and what every frame reads.
//
// All of it lives in one process-wide `scene`, in static storage, with its
// start values written right here. The key handlers are its only writers
// once the program runs; the frame drawing only reads it.
#pragma once

#include "platform/gl.h"

#include <cstddef>
#include <cstdint>

// A colour as OpenGL takes it: red, green, blue, alpha, each 0 to 1.
struct Rgba {
    GLfloat red, green, blue, alpha;
};

// A light position: positional when w is 1, directional (from the
// direction of x, y, z) when w is 0.
struct HomogeneousPoint {
    GLfloat x, y, z, w;
};

// glLightfv and glMaterialfv want a pointer to four packed floats; both
// types are exactly that.
static_assert(sizeof(Rgba) == 4 * sizeof(GLfloat) && offsetof(Rgba, alpha) == 3 * sizeof(GLfloat),
              "Rgba must be four packed floats");
static_assert(sizeof(HomogeneousPoint) == 4 * sizeof(GLfloat) &&
                  offsetof(HomogeneousPoint, w) == 3 * sizeof(GLfloat),
              "HomogeneousPoint must be four packed floats");

inline const GLfloat* glArray(const Rgba& color) {
    return &color.red;
}
inline const GLfloat* glArray(const HomogeneousPoint& point) {
    return &point.x;
}

constexpr int lightCount = 3;
constexpr int32_t minCapResolution = 3;

struct SceneState {
    // View and tuning.
    float moveRate = 3.0F;      // degrees per arrow press, kept within 0.1 to 10
    int32_t capResolution = 6;  // divisions of the mushroom cap, never below 3, no upper limit
    float azimuth = 0.0F;       // turn about y, degrees, wrapped into -180 to 180
    float elevation = 0.0F;     // tilt about x, degrees, clamped to -80 to 80

    // Rendering toggles. Each is also held in the GL context: the key that
    // flips a flag sets the matching GL state at the same moment.
    int32_t wireframeMode = 1;  // 1: polygons drawn as lines
    int32_t cullBackFaces = 0;  // 1: back faces culled
    bool smoothShading = true;  // false: flat shading
    bool directionalLights = false;
    bool lightOn[lightCount] = {true, true, true};

    // Light model and lights. Each light's ambient is its diffuse colour,
    // so every light that is on also brightens the whole scene.
    Rgba globalAmbient = {0.2F, 0.2F, 0.2F, 1.0F};
    Rgba lightColor[lightCount] = {
        {1.0F, 0.2F, 0.2F, 1.0F},  // red
        {1.0F, 1.0F, 1.0F, 1.0F},  // white
        {0.2F, 1.0F, 0.2F, 1.0F},  // green
    };
    Rgba lightSpecular[lightCount] = {
        {1.0F, 0.2F, 0.2F, 1.0F},
        {1.0F, 1.0F, 1.0F, 1.0F},
        {0.2F, 1.0F, 0.2F, 1.0F},
    };
    // In scene coordinates. x, y and z never change; w is 1 while the
    // lights are positional and 0 while they are directional.
    HomogeneousPoint lightPosition[lightCount] = {
        {-5.0F, 5.0F, 0.0F, 1.0F},
        {0.0F, 5.0F, 0.0F, 1.0F},
        {5.0F, 5.0F, 0.0F, 1.0F},
    };

    // Materials.
    Rgba blackColor = {0.0F, 0.0F, 0.0F, 1.0F};  // light markers; emission reset
    Rgba floorSpecular = {1.0F, 1.0F, 1.0F, 1.0F};
    GLfloat materialShininess = 90.0F;
    Rgba floorColor = {1.0F, 1.0F, 1.0F, 1.0F};
    Rgba coneColor = {0.6F, 0.1F, 0.1F, 1.0F};
    Rgba capColor = {0.6F, 0.1F, 0.1F, 1.0F};
    Rgba figureColor = {0.1F, 0.1F, 0.5F, 1.0F};
};

extern SceneState scene;

inline constexpr GLenum lightName[lightCount] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2};

// Sets the w of all three light positions: 0 for directional lights, 1 for
// positional ones. The next frame sends them to GL.
void setLightPositionsW(bool directional);

// What a key press changed in the scene. Vantrel mirrors each toggle in
// the GL context the moment the key is handled; a renderer that reads the
// scene at every frame needs to know only whether to draw again.
enum class KeyChange {
    nothing,         // the key has no use: no redraw
    moveRate,        // R, r: the turning rate, which no picture shows: no redraw
    capResolution,   // M, m
    light,           // 1, 2, 3: which one is in KeyEffect::light
    culling,         // c
    wireframe,       // w
    shading,         // s
    lightDirection,  // h: positional or directional
};

struct KeyEffect {
    KeyChange change;
    int light;  // the light switched, for KeyChange::light
};

// Changes the scene for a key, and nothing else: no GL call, no redraw.
// Escape ends the program with status 1.
KeyEffect changeScene(unsigned char key);

// Whether the picture changes, so that the key asks for a redraw.
bool changesPicture(KeyEffect effect);

// Puts the fixed GL state in place from `scene`, once, with the window's
// context current.
void setupRendering();

// Sets the GL state that mirrors what a key changed: the fixed-function
// calls that go with each toggle.
void mirrorInGl(KeyEffect effect);

// GLUT keyboard callbacks. handleKey changes the scene and mirrors it in
// GL at once; handleSceneKey, for a renderer that reads the scene at every
// frame, only changes it. Special keys touch no GL state: one callback
// serves both.
void handleKey(unsigned char key, int x, int y);
void handleSceneKey(unsigned char key, int x, int y);
void handleSpecialKey(int key, int x, int y);

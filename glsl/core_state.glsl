// vantrel-core's side of the equation's structs: uniforms of its own, which
// the program sets from the lab's state before every object, in place of
// the state glLightfv, glMaterialfv and glLightModelfv left in GL. The
// program puts it after lighting.glsl in the stage that lights.
//
// Each program is made for one state of the switches: core/shaders.cpp
// writes them as constants in front of every stage (stateLightOn[i],
// statePositional[i], stateSpot[i], stateLocalViewer, stateTwoSide), and a new program is built when the lab's state asks for
// other ones. The uniforms still carry every number; a switch taken from a
// constant lets the compiler drop the lights that are off and the terms
// that cannot count, which a switch read from a uniform never does.

uniform Light lights[3];        // eye-space positions and spot directions
uniform Material material;      // the object's, the same on both faces
uniform LightModel lightModel;  // the global ambient, local viewer, two sides

// A light as the program's state has it: the same light, its switches the
// constants. The position's w tells only positional from directional;
// without a spot the cutoff is GL's start value, which the uniform then
// holds too. The fall-off stays the uniforms' own: its factors at GL's
// start values as constants would let the compiler drop the distance, and
// with it what the equation does for a light too far for a float.
Light asStateHasIt(Light light, int i) {
    light.on = stateLightOn[i];
    light.position.w = statePositional[i] ? 1.0 : 0.0;
    if (!stateSpot[i]) {
        light.spotCutoff = 180.0;
    }
    return light;
}

// The equation for the front face or the back: the colour (everyTerm), or
// one term of it. The lab sets each object's material on
// GL_FRONT_AND_BACK, so both faces have the one material; with two-sided
// lighting the back still differs by its reversed normal.
vec4 litByLabState(vec3 eye, vec3 normal, bool backFace, int term) {
    Light stateLights[3] =
        Light[3](asStateHasIt(lights[0], 0), asStateHasIt(lights[1], 1), asStateHasIt(lights[2], 2));
    LightModel stateModel = lightModel;
    stateModel.localViewer = stateLocalViewer;
    stateModel.twoSide = stateTwoSide;
    return lightingEquationOfFace(eye, normal, backFace, material, material, stateModel,
                                  stateLights, term);
}

// vantrel-core's side of the equation's structs: uniforms of its own, which
// the program sets from the lab's state before every object, in place of
// the state glLightfv, glMaterialfv and glLightModelfv left in GL. The
// program puts it after lighting.glsl in the stage that lights.

uniform Light lights[3];        // eye-space positions and spot directions
uniform Material material;      // the object's, the same on both faces
uniform LightModel lightModel;  // the global ambient, local viewer, two sides
uniform bool normalizeNormals;  // glEnable(GL_NORMALIZE)

// The equation for the front face or the back: the colour (everyTerm), or
// one term of it. The lab sets each object's material on
// GL_FRONT_AND_BACK, so both faces have the one material; with two-sided
// lighting the back still differs by its reversed normal.
vec4 litByLabState(vec3 eye, vec3 normal, bool backFace, int term) {
    return lightingEquationOfFace(eye, normal, backFace, material, material, lightModel, lights,
                                  term);
}

// Per-pixel (Phong) shading: the same lighting equation, worked out for
// every pixel from the blended point and normal. A highlight that falls
// between the vertices, which per-vertex lighting misses, shows here.
// The program puts "#version 120", lighting.glsl and fixed_function_state.glsl
// in front of this file.

varying vec3 eye;
varying vec3 normal;

// Explaining a pixel: the term to give instead of the colour (everyTerm,
// 0, unless set), or the object drawn, as the explaining program numbers
// it before each one.
uniform int explainedTerm;
uniform float drawnObject;

void main() {
    if (explainedTerm == objectTerm) {
        gl_FragColor = vec4(drawnObject);
        return;
    }
    // The blended normal is shorter than one between the vertices: with
    // GL_NORMALIZE it is made whole again.
    gl_FragColor = litByGlState(eye, normalAsGlTakesIt(normal), !gl_FrontFacing, explainedTerm);
}

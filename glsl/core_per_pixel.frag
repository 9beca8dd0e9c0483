// vantrel-core's per-pixel (Phong) shading, its fragment stage: the same
// lighting equation, worked out for every pixel from the blended point and
// normal. The shade model has nothing to act on here: no colour is blended
// or held, as in the twin's per-pixel shader. The program puts its version
// line (coreGlslVersion), the state's switches (core/shaders.cpp),
// lighting.glsl and core_state.glsl in front of this file.

in vec3 eye;
in vec3 eyeNormal;
flat in int edgeOfBackFace;

out vec4 fragmentColor;

// Explaining a pixel (core/explain.h), in the programs made for it
// (explaining): the term to give instead of the colour, or the object
// drawn, as the explaining draw numbers it before each one. The frames
// shown give the colour, everyTerm, a constant.
uniform int explainedTerm;
uniform float drawnObject;

void main() {
    if (explaining && explainedTerm == objectTerm) {
        fragmentColor = vec4(drawnObject);
        return;
    }
    // The blended normal is shorter than one between the vertices: with
    // GL_NORMALIZE it is made whole again (lighting.glsl).
    vec3 normal = normalizeNormals ? per_pixel_normal(eyeNormal) : eyeNormal;
    bool backFace = !gl_FrontFacing || edgeOfBackFace == 1;
    fragmentColor = litByLabState(eye, normal, backFace, explaining ? explainedTerm : everyTerm);
}

// vantrel-core's per-pixel (Phong) shading, its fragment stage: the same
// lighting equation, worked out for every pixel from the blended point and
// normal. The shade model has nothing to act on here: no colour is blended
// or held, as in the twin's per-pixel shader. The program puts its version
// line (coreGlslVersion), lighting.glsl and core_state.glsl in front of
// this file.

in vec3 eye;
in vec3 eyeNormal;
flat in int edgeOfBackFace;

out vec4 fragmentColor;

// Explaining a pixel (core/explain.h): the term to give instead of the
// colour (everyTerm, 0, in every frame shown), or the object drawn, as the
// explaining draw numbers it before each one.
uniform int explainedTerm;
uniform float drawnObject;

void main() {
    if (explainedTerm == objectTerm) {
        fragmentColor = vec4(drawnObject);
        return;
    }
    // The blended normal is shorter than one between the vertices: with
    // GL_NORMALIZE it is made whole again.
    vec3 normal = normalizeNormals ? normalize(eyeNormal) : eyeNormal;
    bool backFace = !gl_FrontFacing || edgeOfBackFace == 1;
    fragmentColor = litByLabState(eye, normal, backFace, explainedTerm);
}

// vantrel-core's per-pixel (Phong) shading, its fragment stage: the same
// lighting equation, worked out for every pixel from the blended point and
// normal. The shade model has nothing to act on here: no colour is blended
// or held, as in the twin's per-pixel shader. The program puts its version
// line (coreGlslVersion), the state's switches (core/shaders.cpp),
// lighting.glsl and core_state.glsl in front of this file.

in vec3 eye;
in vec3 eyeNormal;
flat in int edgeOfBackFace;

// The colour. Explaining a pixel (core/explain.h), in the programs made for
// it (explaining), a term or the object drawn instead, one a float target:
// explainedTargets of them at once, as many as the context draws into (up
// to the eight written out below), the terms in explainedTerms. The frames
// shown give the colour, everyTerm, a constant.
layout(location = 0) out vec4 fragmentColor;
#if explainedTargets > 1
layout(location = 1) out vec4 secondTerm;
layout(location = 2) out vec4 thirdTerm;
layout(location = 3) out vec4 fourthTerm;
#endif
#if explainedTargets > 4
layout(location = 4) out vec4 fifthTerm;
#endif
#if explainedTargets > 5
layout(location = 5) out vec4 sixthTerm;
#endif
#if explainedTargets > 6
layout(location = 6) out vec4 seventhTerm;
#endif
#if explainedTargets > 7
layout(location = 7) out vec4 eighthTerm;
#endif

uniform int explainedTerms[explainedTargets];
uniform int explainedTermCount;  // of them, the draw's
// The object drawn, as the explaining draw numbers it before each one.
uniform float drawnObject;

vec4 explainedValue(vec3 normal, bool backFace, int term) {
    return term == objectTerm ? vec4(drawnObject) : litByLabState(eye, normal, backFace, term);
}

void main() {
    // The blended normal is shorter than one between the vertices: with
    // GL_NORMALIZE it is made whole again (lighting.glsl).
    vec3 normal = normalizeNormals ? per_pixel_normal(eyeNormal) : eyeNormal;
    bool backFace = !gl_FrontFacing || edgeOfBackFace == 1;
    if (!explaining) {
        fragmentColor = litByLabState(eye, normal, backFace, everyTerm);
        return;
    }
    // The equation once, in a loop as long as the draw asks, which the
    // compiler cannot write out once an output: a program with a copy for
    // each takes several times as long to build.
    vec4 values[explainedTargets];
    for (int k = 0; k < explainedTermCount; ++k) {
        values[k] = explainedValue(normal, backFace, explainedTerms[k]);
    }
    fragmentColor = values[0];
#if explainedTargets > 1
    secondTerm = values[1];
    thirdTerm = values[2];
    fourthTerm = values[3];
#endif
#if explainedTargets > 4
    fifthTerm = values[4];
#endif
#if explainedTargets > 5
    sixthTerm = values[5];
#endif
#if explainedTargets > 6
    seventhTerm = values[6];
#endif
#if explainedTargets > 7
    eighthTerm = values[7];
#endif
}

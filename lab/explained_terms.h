// The numbers by which a program asks glsl/lighting.glsl for one term of
// the equation (its explainedTerm), and the fragment stages for the object
// drawn, read by the code that reads each term back from a float target.
// No GL here: the reading is the caller's.
#pragma once

#include <algorithm>
#include <cmath>

#include "lab/explain.h"

// The numbers are glsl/'s own: the file is GLSL and C++ alike.
namespace explained {
#include "glsl/explained_terms.glsl"
}  // namespace explained

// Fills every term of `e` but the object and the factors (explainFactors): `read(term, value)`
// draws the frame giving `term` and reads the pixel's four numbers into `value`. `lightOn` says
// which lights the frame had on. The colour is the sum clamped, as GL clamps it.
template <typename Read>
void readExplainedTerms(PixelExplanation& e, const bool lightOn[labLightCount], Read read) {
    float v[4];
    auto three = [&](int term, float* to) {
        read(term, v);
        std::copy(v, v + 3, to);
    };
    auto one = [&](int term) {
        read(term, v);
        return v[0];
    };
    three(explained::eyePointTerm, e.eye);
    three(explained::normalTerm, e.normal);
    e.face = static_cast<LabFace>(static_cast<int>(std::lround(one(explained::faceTerm))));
    three(explained::emissionTerm, e.emission);
    three(explained::globalAmbientTerm, e.globalAmbient);
    for (int i = 0; i < labLightCount; ++i) {
        LabLightTerms& l = e.lights[i];
        l.on = lightOn[i];
        const int terms = explained::lightTerms + explained::termsPerLight * i;
        l.attenuation = one(terms + explained::attenuationTerm);
        l.spot = one(terms + explained::spotTerm);
        three(terms + explained::ambientTerm, l.ambient);
        l.normalDotLight = one(terms + explained::normalDotLightTerm);
        three(terms + explained::diffuseTerm, l.diffuse);
        l.normalDotHalf = one(terms + explained::normalDotHalfTerm);
        l.highlight = one(terms + explained::highlightTerm);
        three(terms + explained::specularTerm, l.specular);
        l.distance = one(terms + explained::distanceTerm);
        l.alongAxis = one(terms + explained::alongAxisTerm);
    }
    three(explained::unclampedSumTerm, e.sum);
    for (int c = 0; c < 3; ++c) {
        e.rgb[c] = levelOf(e.sum[c]);
    }
}

// The numbers by which a program asks glsl/lighting.glsl for one term of
// the equation (its explainedTerm), and the per-pixel stages for the object
// drawn: the C++ side of the same list, for the code that reads each term
// back from a float target. No GL here: the reading is the caller's.
#pragma once

#include <algorithm>
#include <cmath>

#include "lab/explain.h"

namespace explained {
constexpr int object = -1;  // the object drawn, as its LabHit number
constexpr int emission = 1;
constexpr int globalAmbient = 2;
constexpr int unclampedSum = 3;
constexpr int eyePoint = 4;
constexpr int normal = 5;
// Light i's terms are lightTerms + termsPerLight * i + one of the last eight.
constexpr int lightTerms = 8;
constexpr int termsPerLight = 8;
constexpr int attenuation = 0;
constexpr int spot = 1;
constexpr int ambient = 2;
constexpr int normalDotLight = 3;
constexpr int diffuse = 4;
constexpr int normalDotHalf = 5;
constexpr int highlight = 6;
constexpr int specular = 7;
}  // namespace explained

// Fills every term of `e` but the object: `read(term, value)` draws the
// frame giving `term` and reads the pixel's four numbers into `value`.
// `lightOn` says which lights the frame had on. The colour is the sum
// clamped, as GL clamps it.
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
    three(explained::eyePoint, e.eye);
    three(explained::normal, e.normal);
    three(explained::emission, e.emission);
    three(explained::globalAmbient, e.globalAmbient);
    for (int i = 0; i < labLightCount; ++i) {
        LabLightTerms& l = e.lights[i];
        l.on = lightOn[i];
        const int terms = explained::lightTerms + explained::termsPerLight * i;
        l.attenuation = one(terms + explained::attenuation);
        l.spot = one(terms + explained::spot);
        three(terms + explained::ambient, l.ambient);
        l.normalDotLight = one(terms + explained::normalDotLight);
        three(terms + explained::diffuse, l.diffuse);
        l.normalDotHalf = one(terms + explained::normalDotHalf);
        l.highlight = one(terms + explained::highlight);
        three(terms + explained::specular, l.specular);
    }
    three(explained::unclampedSum, e.sum);
    for (int c = 0; c < 3; ++c) {
        e.rgb[c] = levelOf(e.sum[c]);
    }
}

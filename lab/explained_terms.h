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

// The terms an explanation reads, object and factors aside: the eye point,
// the normal, the face, emission, global ambient, each light's, the sum.
constexpr int explainedTermsRead = 6 + labLightCount * explained::termsPerLight;

// Every term of `e` to read but the object and the factors
// (explainFactors), in order, with where each one's numbers go: first the
// list, then the drawing and the reading, as many terms a draw as the
// renderer can give, then `fill`.
struct ExplainedTermList {
    int terms[explainedTermsRead];
    float* to[explainedTermsRead];
    int channels[explainedTermsRead];  // how many of the four numbers the term has
    int count = 0;
    float face = 0;

    // `lightOn` says which lights the frame had on.
    ExplainedTermList(PixelExplanation& e, const bool lightOn[labLightCount]) {
        want(explained::eyePointTerm, e.eye, 3);
        want(explained::normalTerm, e.normal, 3);
        want(explained::faceTerm, &face, 1);
        want(explained::emissionTerm, e.emission, 3);
        want(explained::globalAmbientTerm, e.globalAmbient, 3);
        for (int i = 0; i < labLightCount; ++i) {
            LabLightTerms& l = e.lights[i];
            l.on = lightOn[i];
            const int light = explained::lightTerms + explained::termsPerLight * i;
            want(light + explained::attenuationTerm, &l.attenuation, 1);
            want(light + explained::spotTerm, &l.spot, 1);
            want(light + explained::ambientTerm, l.ambient, 3);
            want(light + explained::normalDotLightTerm, &l.normalDotLight, 1);
            want(light + explained::diffuseTerm, l.diffuse, 3);
            want(light + explained::normalDotHalfTerm, &l.normalDotHalf, 1);
            want(light + explained::highlightTerm, &l.highlight, 1);
            want(light + explained::specularTerm, l.specular, 3);
            want(light + explained::distanceTerm, &l.distance, 1);
            want(light + explained::alongAxisTerm, &l.alongAxis, 1);
        }
        want(explained::unclampedSumTerm, e.sum, 3);
    }

    // From the pixel's four numbers of each term, values[k] those of
    // terms[k], into the explanation listed. The colour is the sum clamped,
    // as GL clamps it.
    void fill(PixelExplanation& e, const float (*values)[4]) {
        for (int k = 0; k < count; ++k) {
            std::copy(values[k], values[k] + channels[k], to[k]);
        }
        e.face = static_cast<LabFace>(static_cast<int>(std::lround(face)));
        for (int c = 0; c < 3; ++c) {
            e.rgb[c] = levelOf(e.sum[c]);
        }
    }

    // It points into itself (the face).
    ExplainedTermList(const ExplainedTermList&) = delete;
    ExplainedTermList& operator=(const ExplainedTermList&) = delete;

  private:
    void want(int term, float* into, int numbers) {
        terms[count] = term;
        to[count] = into;
        channels[count++] = numbers;
    }
};

// The terms of `e` read one draw at a time: `read(terms, count, values)`
// draws the frame giving `count` terms at once, at most `perRead` of them,
// and reads the pixel's four numbers of each into `values`.
template <typename Read>
void readExplainedTerms(PixelExplanation& e, const bool lightOn[labLightCount], int perRead,
                        Read read) {
    ExplainedTermList list(e, lightOn);
    float values[explainedTermsRead][4];
    for (int first = 0; first < list.count; first += perRead) {
        read(list.terms + first, std::min(perRead, list.count - first), values + first);
    }
    list.fill(e, values);
}

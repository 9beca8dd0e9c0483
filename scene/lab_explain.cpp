/*
 * Builds a readable account of one pixel's lighting, appending to a single string. A background
 * hit returns early; otherwise the surface comes first, then emission, global ambient and each lit
 * light's terms, and last the sum with its clamped rgb.
 */
#include "scene/lab_explain.h"

#include <cstdio>

#include "scene/lab_link.h"

const char* labHitName(LabHit hit) {
    switch (hit) {
        case LabHit::background: return "";
        case LabHit::marker: return "marker";
        case LabHit::floor: return "floor";
        case LabHit::cone: return "cone";
        case LabHit::cap: return "cap";
        case LabHit::figure: return "figure";
    }
    return "";
}

// Reads v[0] to v[2], so v must point to at least three floats.
static std::string triple(const float* v) {
    return "(" + shortestDecimal(v[0]) + ", " + shortestDecimal(v[1]) + ", " +
           shortestDecimal(v[2]) + ")";
}

std::string describeExplanation(const PixelExplanation& e) {
    // Leaving here keeps the background's empty name out of the "The ... at" sentence below.
    if (e.hit == LabHit::background) {
        return "The background: nothing is drawn here, and the clear colour is black.\n";
    }
    std::string text = std::string("The ") + labHitName(e.hit) + " at " + triple(e.eye) +
                       " in eye coordinates, its normal " + triple(e.normal) + "\n";
    text += "emission " + triple(e.emission) + "\n";
    text += "global ambient " + triple(e.globalAmbient) + "\n";
    for (int i = 0; i < labLightCount; ++i) {
        const LabLightTerms& l = e.lights[i];
        // Lights that are off get no line, but the rest keep their GL numbers: with light 1 off,
        // GL_LIGHT0 is followed by GL_LIGHT2.
        if (!l.on) {
            continue;
        }
        text += "GL_LIGHT" + std::to_string(i) + ": attenuation " + shortestDecimal(l.attenuation) +
                ", spot " + shortestDecimal(l.spot) + ", ambient " + triple(l.ambient) +
                ", diffuse (N.L " + shortestDecimal(l.normalDotLight) + ") " + triple(l.diffuse) +
                ", specular (N.H " + shortestDecimal(l.normalDotHalf) + ", to the shininess " +
                shortestDecimal(l.highlight) + ") " + triple(l.specular) + "\n";
    }
    text += "sum " + triple(e.sum) + ", clamped to 0 to 1: rgb " + std::to_string(e.rgb[0]) + "," +
            std::to_string(e.rgb[1]) + "," + std::to_string(e.rgb[2]) + "\n";
    return text;
}

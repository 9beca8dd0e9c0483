#include "lab/explain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lab/text.h"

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

int levelOf(float channel) {
    if (std::isnan(channel)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::min(std::max(channel, 0.0F), 1.0F) * 255));
}

// A number for reading: four significant digits are more than a colour's
// 256 levels tell apart ("0.12", not the float's "0.120000005"). What a
// float cannot hold is said in words, not as printf's "inf" and "nan".
static std::string readable(float value) {
    if (std::isnan(value)) {
        return "not a number";
    }
    if (std::isinf(value)) {
        return value > 0 ? "infinite" : "minus infinite";
    }
    char text[32];
    snprintf(text, sizeof text, "%.4g", static_cast<double>(value));
    return text;
}

static std::string triple(const float* v) {
    return "(" + readable(v[0]) + ", " + readable(v[1]) + ", " + readable(v[2]) + ")";
}

// Always three levels 0 to 255, whatever a renderer put there.
static std::string rgbOf(const int* rgb) {
    std::string text;
    for (int c = 0; c < 3; ++c) {
        text += (c == 0 ? "" : ",") + std::to_string(std::clamp(rgb[c], 0, 255));
    }
    return text;
}

static bool finite3(const float* v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Whether a term of the equation is beyond what a float holds.
static bool anyTermNotFinite(const PixelExplanation& e) {
    bool finite = finite3(e.emission) && finite3(e.globalAmbient) && finite3(e.sum);
    for (const LabLightTerms& l : e.lights) {
        finite = finite && (!l.on || (std::isfinite(l.attenuation) && std::isfinite(l.spot) &&
                                      finite3(l.ambient) && std::isfinite(l.normalDotLight) &&
                                      finite3(l.diffuse) && std::isfinite(l.normalDotHalf) &&
                                      std::isfinite(l.highlight) && finite3(l.specular)));
    }
    return !finite;
}

// Per vertex: the equation ran at the vertices, and the pixel shows a blend
// of what it gave there, or with flat shading one vertex's colour alone.
static std::string describeVertices(const PixelExplanation& e) {
    const bool edge = e.vertexCount == 2;
    std::string text = std::string("The ") + labHitName(e.hit) +
                       ", lit per vertex: the equation was worked out at each vertex, " +
                       (edge ? "and this pixel lies on an edge between two of them"
                             : "and this pixel lies in a triangle of three of them") +
                       ".\n";
    for (int v = 0; v < e.vertexCount; ++v) {
        text += (edge ? "end " : "corner ") + std::to_string(v + 1) + ": rgba " +
                triple(e.vertexColors[v]) + ", " + readable(e.vertexColors[v][3]) + "\n";
    }
    if (!e.flatShading) {
        text += std::string("Smooth shading blends the ") +
                (edge ? "two ends'" : "three corners'") +
                " colours by how near the pixel is to each: rgb " + rgbOf(e.rgb) + "\n";
    } else if (edge) {
        text +=
            "Flat shading lights both ends at the polygon's provoking vertex, its last, and "
            "the edge takes that one colour: rgb " +
            rgbOf(e.rgb) + "\n";
    } else {
        text +=
            "Flat shading blends nothing: the whole triangle takes the colour of its "
            "provoking vertex, its last corner (corner 3): rgb " +
            rgbOf(e.rgb) + "\n";
    }
    return text;
}

// The equation at the pixel's point, term by term.
static std::string describeTerms(const PixelExplanation& e) {
    std::string text = std::string("The ") + labHitName(e.hit) + " at " + triple(e.eye) +
                       " in eye coordinates, its normal " + triple(e.normal) + "\n";
    text += "emission " + triple(e.emission) + "\n";
    text += "global ambient " + triple(e.globalAmbient) + "\n";
    for (int i = 0; i < labLightCount; ++i) {
        const LabLightTerms& l = e.lights[i];
        if (!l.on) {
            continue;
        }
        text += "GL_LIGHT" + std::to_string(i) + ": attenuation " + readable(l.attenuation) +
                ", spot " + readable(l.spot) + "\n";
        text += "  ambient " + triple(l.ambient) + "\n";
        text += "  diffuse " + triple(l.diffuse) + ", N.L " + readable(l.normalDotLight) + "\n";
        text += "  specular " + triple(l.specular) + ", N.H " + readable(l.normalDotHalf) +
                ", to the shininess " + readable(l.highlight) + "\n";
    }
    int clamped[3];
    for (int c = 0; c < 3; ++c) {
        clamped[c] = levelOf(e.sum[c]);
    }
    text +=
        "sum, emission + global ambient + each light's attenuation * spot * (ambient + "
        "diffuse + specular): " +
        triple(e.sum) + ", clamped to 0 to 1: rgb " + rgbOf(clamped) + "\n";
    if (anyTermNotFinite(e)) {
        text +=
            "Some of these numbers are more than a float holds: infinite (a highlight or a "
            "light too bright), or not a number (infinity times 0). GL clamps an infinite "
            "channel to 0 or 1; one that is not a number it leaves undefined, and here it "
            "counts as 0.\n";
    }
    return text;
}

std::string describeExplanation(const PixelExplanation& e) {
    if (e.noFloatTarget) {
        return "This pixel cannot be explained here: the terms are read back from a float "
               "target, and this browser's WebGL 2 cannot draw into one "
               "(EXT_color_buffer_float).\n";
    }
    if (e.hit == LabHit::background) {
        return "The background: nothing is drawn here, and the clear colour is black.\n";
    }
    if (e.perVertex) {
        // What the vertices gave, which the pixel shows, and then the
        // equation at the point itself, which per-pixel lighting would show.
        return describeVertices(e) +
               "\nAt this point itself, as lighting per pixel would work it out:\n" +
               describeTerms(e);
    }
    return describeTerms(e);
}

std::string explanationAsJson(const PixelExplanation& e) {
    return "{\"object\":" + jsonString(labHitName(e.hit)) + ",\"rgb\":\"" + rgbOf(e.rgb) +
           "\",\"text\":" + jsonString(describeExplanation(e)) + "}";
}

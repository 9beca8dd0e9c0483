/*
 * Turns the numbers of one explained pixel into English: a summary, lines about the point, a table
 * of terms and notes, which it gives as a structure, as plain text or as JSON. explainFactors
 * comes first and fills in the factors from the lab's state; it reads the emission already in the
 * explanation to tell whose marker was hit, so the shader's terms must be there before it runs.
 * explanationWords then builds all the wording from the explanation alone, and the text and the
 * JSON are both laid out from its result. The helpers between them share one order of terms, 0
 * ambient, 1 diffuse, 2 specular, and one way of writing numbers.
 */
#include "lab/explain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lab/text.h"

// The background's name is empty, so a sentence built on this name must deal with the background
// first, as explanationWords does. The return after the switch answers a value outside the enum.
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
    // NaN has to be caught before the clamp: max and min compare, each comparison with NaN is
    // false, and it would pass through both to lround, whose result is then unspecified.
    // Infinities need no test, since the clamp takes them to 0 or 1. A channel of 0.5 gives 127.5,
    // which lround takes away from zero to 128.
    if (std::isnan(channel)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::min(std::max(channel, 0.0F), 1.0F) * 255));
}

void explainFactors(PixelExplanation& e, const LabState& state) {
    for (int i = 0; i < labLightCount; ++i) {
        e.lights[i].light = state.lights[i];
    }
    std::copy(state.lightModel.ambient, state.lightModel.ambient + 3, e.lightModelAmbient);
    // Stays -1 for whatever is not a marker; the marker case below is the one place that sets a
    // light.
    e.markerLight = -1;
    switch (e.hit) {
        case LabHit::floor: e.material = state.material(LabObject::floor); break;
        case LabHit::cone: e.material = state.material(LabObject::cone); break;
        case LabHit::cap: e.material = state.material(LabObject::cap); break;
        case LabHit::figure: e.material = state.material(LabObject::figure); break;
        case LabHit::background: e.material = LabMaterial{}; break;
        case LabHit::marker: {
            // Black but for its emission, its light's diffuse colour: the
            // light whose colour that is, if only one that is drawn has it.
            e.material = LabMaterial{};
            // A marker has no shininess in the state, so the figure's stands in; with a black
            // specular colour it changes no product.
            e.material.shininess = state.material(LabObject::figure).shininess;
            std::copy(e.emission, e.emission + 3, e.material.emission);
            int found = 0;
            for (int i = 0; i < labLightCount; ++i) {
                const LabLight& l = state.lights[i];
                const float* d = l.diffuse;
                // The emission has been through the shader and back, so it is compared with a
                // tolerance rather than for equality. 1e-4 is well under one colour level, about
                // 0.0039.
                const bool same = std::fabs(d[0] - e.emission[0]) < 1e-4F &&
                                  std::fabs(d[1] - e.emission[1]) < 1e-4F &&
                                  std::fabs(d[2] - e.emission[2]) < 1e-4F;
                // A light can be the marker's if it is positional (w not 0) and on; a directional
                // or unlit light of the same colour must not make the match ambiguous.
                if (same && l.position[3] != 0 && state.switches.lightOn[i]) {
                    e.markerLight = i;
                    ++found;
                }
            }
            // With two white positional lights on, found ends at 2 and markerLight holds the
            // second; the colour cannot tell them apart, so the answer goes back to -1. No match
            // at all ends the same way.
            if (found != 1) {
                e.markerLight = -1;
            }
            break;
        }
    }
}

namespace {

// Below this a number is a float's way of writing almost nothing: far less
// than the 1/255 that one level of a colour is.
constexpr float vanishing = 1e-6F;

// A number for reading: four significant digits are more than a colour's
// 256 levels tell apart ("0.12", not the float's "0.120000005"). What a
// float cannot hold is said in words, not as printf's "inf" and "nan".
std::string readable(float value) {
    if (std::isnan(value)) {
        return "not a number";
    }
    if (std::isinf(value)) {
        return value > 0 ? "infinite" : "minus infinite";
    }
    char text[32];
    // Trailing zeros are dropped and large or small values turn to exponents: 123456 is written
    // "1.235e+05". The double conversion is what a variadic call does to a float anyway.
    snprintf(text, sizeof text, "%.4g", static_cast<double>(value));
    return text;
}

std::string triple(const float* v) {
    return "(" + readable(v[0]) + ", " + readable(v[1]) + ", " + readable(v[2]) + ")";
}

// Always three levels 0 to 255, whatever a renderer put there.
std::string rgbOf(const int* rgb) {
    // Written without spaces, "12,34,56", the form the JSON's rgb field uses too.
    std::string text;
    for (int c = 0; c < 3; ++c) {
        text += (c == 0 ? "" : ",") + std::to_string(std::clamp(rgb[c], 0, 255));
    }
    return text;
}

// A light's colour in a word, from its diffuse: "red", "white", ...
std::string colourName(const float* rgb) {
    // A channel that is infinite or NaN counts as 0, so that the comparisons and the hue below
    // work on finite numbers.
    const float r = std::isfinite(rgb[0]) ? rgb[0] : 0;
    const float g = std::isfinite(rgb[1]) ? rgb[1] : 0;
    const float b = std::isfinite(rgb[2]) ? rgb[2] : 0;
    const float most = std::max({r, g, b});
    const float least = std::min({r, g, b});
    if (most <= 0.05F) {
        return "black";
    }
    // Channels within a fifth of the largest have too little hue to name: (0.9, 0.8, 0.8) is
    // white, (0.4, 0.4, 0.35) grey. Past this test range is more than 0.2 × most, and most is
    // above 0.05, so the divisions below never divide by zero.
    if (least >= 0.8F * most) {
        return most >= 0.6F ? "white" : "grey";
    }
    // The hue, in degrees round the colour wheel.
    float hue = 0;
    const float range = most - least;
    // most is a copy of one of the three, so the equality is exact. On a tie red is tried before
    // green: yellow, (1, 1, 0), comes out here as 60.
    if (most == r) {
        // Adding 6 before fmod keeps the hue from going negative when blue exceeds green. (1, 0,
        // 0.8) gives -0.8 + 6 = 5.2, so 312 degrees, purple; (1, 0.5, 0) gives 6.5, which wraps to
        // 0.5, so 30 degrees, orange.
        hue = 60 * std::fmod((g - b) / range + 6, 6.0F);
    } else if (most == g) {
        hue = 60 * ((b - r) / range + 2);
    } else {
        hue = 60 * ((r - g) / range + 4);
    }
    // Upper bounds, exclusive and in rising order, since the loop takes the first that fits. Red
    // stands at both ends because the wheel wraps there.
    const struct {
        float upTo;
        const char* name;
    } hues[] = {{20, "red"},   {45, "orange"}, {70, "yellow"},  {165, "green"},
                {195, "cyan"}, {260, "blue"},  {330, "purple"}, {361, "red"}};
    for (const auto& h : hues) {
        if (hue < h.upTo) {
            return h.name;
        }
    }
    return "red";
}

std::string lightName(int i) {
    return "GL_LIGHT" + std::to_string(i);
}

// "the red light", from the state's colour of light i.
std::string lightWords(const PixelExplanation& e, int i) {
    return "the " + colourName(e.lights[i].light.diffuse) + " light";
}

// How much a term adds, for telling which adds most: its channels added
// up, one that is not a number counting as nothing.
float weightOf(const float* v) {
    float weight = 0;
    for (int c = 0; c < 3; ++c) {
        weight += std::isnan(v[c]) ? 0 : v[c];
    }
    // Two channels of opposite infinities add up to NaN though neither is NaN itself, hence a
    // second test on the total. A plain infinity is kept, and so can win as the largest term.
    return std::isnan(weight) ? 0 : weight;
}

// What a light's term adds to the sum: scaled by its attenuation and spot,
// nothing at all outside its cone, as the equation adds it.
void addedBy(const LabLightTerms& l, const float* term, float* added) {
    // The spot of 0 is tested rather than multiplied in: an infinite attenuation or term times 0
    // would be NaN, where the light in fact adds nothing. Otherwise attenuation 0.5, spot 0.8 and
    // a term of 0.6 add 0.24.
    for (int c = 0; c < 3; ++c) {
        added[c] = l.spot == 0 ? 0 : l.attenuation * l.spot * term[c];
    }
}

// The order that k follows in lightTerm, lightFactor and materialFactor, and in describeTerms,
// where 1 gets N.L and 2 the highlight. A change here has to be made in all of them.
const char* const lightTermName[3] = {"ambient", "diffuse", "specular"};

const float* lightTerm(const LabLightTerms& l, int k) {
    return k == 0 ? l.ambient : k == 1 ? l.diffuse : l.specular;
}

const float* lightFactor(const LabLight& l, int k) {
    return k == 0 ? l.ambient : k == 1 ? l.diffuse : l.specular;
}

const float* materialFactor(const LabMaterial& m, int k) {
    return k == 0 ? m.ambient : k == 1 ? m.diffuse : m.specular;
}

// The term that adds most to the colour, in words ("the red light's
// diffuse (GL_LIGHT0)"), and how much; empty if nothing adds anything.
struct Largest {
    // Empty words mean that no term weighed more than 0; mostly relies on that.
    std::string words;
    float weight = 0;
    bool ofALight = false;
};

Largest largestOf(const PixelExplanation& e) {
    Largest best;
    auto consider = [&best](const std::string& words, const float* added, bool ofALight) {
        const float weight = weightOf(added);
        // Strictly more, starting from 0, so a term that adds nothing is never named, and of two
        // equal terms the one considered first stays: emission, then global ambient, then the
        // lights in order.
        if (weight > best.weight) {
            best = {words, weight, ofALight};
        }
    };
    consider("its own emission", e.emission, false);
    consider("the global ambient", e.globalAmbient, false);
    for (int i = 0; i < labLightCount; ++i) {
        // The terms of a light that is off are not looked at, so whatever they hold cannot win.
        const LabLightTerms& l = e.lights[i];
        if (!l.on) {
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            float added[3];
            addedBy(l, lightTerm(l, k), added);
            consider(lightWords(e, i) + "'s " + lightTermName[k] + " (" + lightName(i) + ")", added,
                     true);
        }
    }
    return best;
}

// The words for numbers beyond what a float holds or too small to show,
// each said once after the table.
class NumberNotes {
  public:
    // Called for each number or triple shown, with the name of its row as `where`. Exact zeros are
    // passed over, as they are plain to read. One row is looked at several times, as attenuation
    // and reach or as highlight, product and sum; the search in where_ keeps the first tiny number
    // of the row and drops the rest.
    void look(const std::string& where, const float* v, int count) {
        for (int c = 0; c < count; ++c) {
            if (!std::isfinite(v[c])) {
                notFinite_ = true;
            } else if (v[c] != 0 && std::fabs(v[c]) < vanishing &&
                       std::find(where_.begin(), where_.end(), where) == where_.end()) {
                where_.push_back(where);
                // Ends in a comma because addTo puts it in mid-sentence: "Vanishing: 1e-09, in
                // GL_LIGHT0 specular, is a float's way...".
                tiny_.push_back(readable(v[c]) + ", in " + where + ",");
            }
        }
    }

    // The tiny numbers come in the order they were met, one line each. Numbers that are not finite
    // share a single line, however many rows had them.
    void addTo(std::vector<std::string>& after) const {
        for (const std::string& note : tiny_) {
            after.push_back("Vanishing: " + note +
                            " is a float's way of writing almost nothing, far below the 1/255 of "
                            "one level of colour: it adds nothing that shows.");
        }
        if (notFinite_) {
            after.push_back(
                "Infinite: some of these numbers are more than a float holds (a highlight or a "
                "light too bright), or not a number (infinity times 0). GL clamps an infinite "
                "channel to 0 or 1; one that is not a number it leaves undefined, and here it "
                "counts as 0.");
        }
    }

  private:
    std::vector<std::string> where_;  // once each: a term's row, the sum
    std::vector<std::string> tiny_;
    bool notFinite_ = false;
};

// A row of terms: light × material (× factor) = product, and what it adds.
// A cell left empty has nothing to say there.
ExplanationRow termRow(int group, const std::string& term, const std::string& light,
                       const std::string& material, const std::string& factor,
                       const std::string& product, const std::string& added) {
    // For a diffuse row the line reads "GL_LIGHT0 diffuse: light (1, 1, 1) × material (0.8, 0, 0)
    // × N.L 0.5 = (0.4, 0, 0), adds (0.2, 0, 0)". The emission has no light, so its line starts
    // with the material and no × before it.
    std::string line = term + ":";
    if (!light.empty()) {
        line += " light " + light;
    }
    line += (light.empty() ? " material " : " × material ") + material;
    if (!factor.empty()) {
        line += " × " + factor;
    }
    line += " = " + product + ", adds " + added;
    // Empty light and factor cells are kept in the table: the five cells and the term's header
    // must fill the six columns that describeTerms names.
    return {group, term, {{light, 1}, {material, 1}, {factor, 1}, {product, 1}, {added, 1}}, line};
}

// How much of light i reaches the point: its attenuation with the distance,
// its spot with the angle off its axis.
ExplanationRow reachRow(const PixelExplanation& e, int i, NumberNotes& notes) {
    const LabLightTerms& l = e.lights[i];
    const LabLight& set = l.light;
    const std::string name = lightName(i) + ", " + lightWords(e, i);
    std::string words;
    // w = 0 marks a directional light. Its distance and angle are not used, so this case comes
    // before anything is said of either.
    if (set.position[3] == 0) {
        words = "a directional light: no distance, so no attenuation (" + readable(l.attenuation) +
                ") and no cone (spot " + readable(l.spot) + ")";
    } else {
        const std::string d = readable(l.distance);
        words = "attenuation " + readable(l.attenuation);
        // Told apart from the formula below, which would read as 1 / (0 + 0 × d + 0 × d²).
        if (set.constantAttenuation == 0 && set.linearAttenuation == 0 &&
            set.quadraticAttenuation == 0) {
            words +=
                ": every attenuation factor is 0, and 1 / 0 is more than a float holds, so the "
                "equation takes the largest it can: the light saturates whatever it reaches, at "
                "distance " +
                d;
        } else {
            // Shows the light's own factors in the formula: with 1, 0.5 and 0 at distance 2 it
            // reads 1 / (1 + 0.5 × 2 + 0 × 2²), which is 0.5.
            words += " = 1 / (" + readable(set.constantAttenuation) + " + " +
                     readable(set.linearAttenuation) + " × " + d + " + " +
                     readable(set.quadraticAttenuation) + " × " + d + "²) at distance " + d;
            // An attenuation of exactly 0 comes from a divisor that overflowed to infinity. It is
            // tested before the vanishing case, which 0 would satisfy as well.
            if (l.attenuation == 0) {
                words += ": so far off that the fall-off is more than a float holds";
            } else if (l.attenuation < vanishing) {
                words += ": vanishing, too far off to add anything that shows";
            }
        }
        words += "; spot " + readable(l.spot);
        if (set.spotCutoff == 180) {
            words += ": no cone (cutoff 180)";
        } else {
            // Rounding can leave the cosine of two unit vectors a little over 1, for which acos
            // gives NaN; the clamp makes that 0 degrees. A cosine of 0.5 gives 60.
            const float angle = std::acos(std::clamp(l.alongAxis, -1.0F, 1.0F)) * 180 / 3.14159265F;
            const std::string off = readable(angle) + "° off its axis";
            const std::string cutoff = "its cutoff of " + readable(set.spotCutoff) + "°";
            // A spot of 0 has two causes, outside the cone or a power too small, and the angle
            // decides between them. The thousandth of a degree allows for rounding in acos: with a
            // cutoff of 30, an angle worked out as 29.9995 still counts as outside.
            if (l.spot == 0 && angle + 1e-3F >= set.spotCutoff) {
                words += ": " + off + ", outside " + cutoff + ", so this light does not reach it";
                if (set.spotCutoff == 0) {
                    words += " (a cutoff of 0 lights only the axis itself)";
                }
            } else if (l.spot == 0) {
                // Inside the cone the power itself came to 0. At 80 degrees the cosine is about
                // 0.17, and to the exponent 128 that is near 1e-97, far below the smallest float
                // of about 1e-45.
                words += ": " + off + ", inside " + cutoff + ", but the cosine to the exponent " +
                         readable(set.spotExponent) + " is too small for a float";
            } else if (set.spotExponent == 0) {
                words += ": " + off + ", inside " + cutoff +
                         "; an exponent of 0 lights the whole cone alike";
            } else {
                words += ": " + off + ", inside " + cutoff + ", its cosine to the exponent " +
                         readable(set.spotExponent);
            }
        }
    }
    // The same rule as in addedBy, a spot of 0 giving 0 even with an infinite attenuation, so that
    // the factor shown here agrees with what the light's rows add.
    const float reach = l.spot == 0 ? 0 : l.attenuation * l.spot;
    notes.look(name, &l.attenuation, 1);
    notes.look(name, &reach, 1);
    // The words span four columns, Light to Product, which puts the factor under "Adds to the
    // sum". Group 1 + i ties the row to the light's three term rows.
    return {1 + i,
            name,
            {{words, 4}, {"× " + readable(reach), 1}},
            name + ": " + words + "; its terms × " + readable(reach)};
}

// Not for the background, whose empty name would leave "The " with nothing after it;
// explanationWords returns before it gets here.
std::string objectWords(const PixelExplanation& e) {
    if (e.hit == LabHit::marker) {
        return e.markerLight < 0 ? std::string("A light's marker")
                                 : "The marker of " + lightName(e.markerLight) + ", " +
                                       lightWords(e, e.markerLight);
    }
    return std::string("The ") + labHitName(e.hit);
}

// What the colour mostly is, after the colour in the summary.
std::string mostly(const PixelExplanation& e) {
    const Largest largest = largestOf(e);
    bool anyOn = false;
    for (const LabLightTerms& l : e.lights) {
        anyOn = anyOn || l.on;
    }
    if (largest.words.empty()) {
        return anyOn ? ": nothing lights it, no light that is on reaches it"
                     : ": nothing lights it, no light is on";
    }
    std::string words = ", mostly " + largest.words;
    // When emission or global ambient wins, the lights may still add something smaller. They are
    // said not to reach the point when no term of a light that is on adds more than 0.
    if (!largest.ofALight) {
        bool anyReaches = false;
        for (const LabLightTerms& l : e.lights) {
            if (l.on) {
                for (int k = 0; k < 3; ++k) {
                    float added[3];
                    addedBy(l, lightTerm(l, k), added);
                    // Goes by what is added, not by attenuation and spot: a light whose terms are
                    // all black here, or that the surface faces away from with no ambient of its
                    // own, counts as not reaching it.
                    anyReaches = anyReaches || weightOf(added) > 0;
                }
            }
        }
        if (!anyReaches) {
            words += anyOn ? ": no light that is on reaches it" : ": no light is on";
        }
    }
    return words;
}

std::string summaryOf(const PixelExplanation& e) {
    // A marker is handled first, since neither the blend of its vertices nor the largest term says
    // more than its emission does.
    if (e.hit == LabHit::marker) {
        return objectWords(e) + ", lit by its emission alone: rgb " + rgbOf(e.rgb) +
               (e.markerLight < 0 ? "" : ", its light's diffuse colour");
    }
    std::string summary = objectWords(e) + (e.perVertex ? ", lit per vertex" : ", lit per pixel") +
                          ": rgb " + rgbOf(e.rgb);
    int clamped = 0;
    for (int c = 0; c < 3; ++c) {
        // Counts the channels at 1 or more, and the summary speaks of clamping when all three are:
        // (1.2, 1, 3) is announced, (1.2, 0.5, 1) is not. A NaN channel does not count.
        clamped += e.sum[c] >= 1 ? 1 : 0;
    }
    if (e.perVertex) {
        const bool edge = e.vertexCount == 2;
        summary += !e.flatShading ? (edge ? ", blended from its edge's two ends"
                                          : ", blended from its triangle's three corners")
                   : edge         ? ", its edge's one colour"
                                  : ", its triangle's last corner's colour";
        // The rgb shown comes from the vertices but mostly weighs the terms at the point, so the
        // sentence changes subject first: "...three corners; at the point itself mostly the red
        // light's diffuse (GL_LIGHT0)". The clamping words below are left out, because the sum is
        // not what this pixel shows.
        return summary + "; at the point itself" + mostly(e).substr(1);
    }
    if (clamped == 3) {
        summary += ", every channel clamped at 1";
    }
    return summary + mostly(e);
}

// Per vertex: the equation ran at the vertices, and the pixel shows a blend
// of what it gave there, or with flat shading one vertex's colour alone.
void describeVertices(const PixelExplanation& e, std::vector<std::string>& before) {
    const bool edge = e.vertexCount == 2;
    before.push_back(std::string("Lit per vertex: the equation was worked out at each vertex, ") +
                     (edge ? "and this pixel lies on an edge between two of them."
                           : "and this pixel lies in a triangle of three of them."));
    // vertexCount must not exceed 3, the rows vertexColors has. Numbering starts at 1, so the last
    // corner is the "corner 3" that the flat shading line names.
    for (int v = 0; v < e.vertexCount; ++v) {
        before.push_back((edge ? "end " : "corner ") + std::to_string(v + 1) + ": rgb " +
                         triple(e.vertexColors[v]) + ", alpha " + readable(e.vertexColors[v][3]));
    }
    if (!e.flatShading) {
        before.push_back(std::string("Smooth shading blends the ") +
                         (edge ? "two ends'" : "three corners'") +
                         " colours by how near the pixel is to each: rgb " + rgbOf(e.rgb));
    } else if (edge) {
        before.push_back(
            "Flat shading lights both ends at the polygon's provoking vertex, its last, and the "
            "edge takes that one colour: rgb " +
            rgbOf(e.rgb));
    } else {
        before.push_back(
            "Flat shading blends nothing: the whole triangle takes the colour of its provoking "
            "vertex, its last corner (corner 3): rgb " +
            rgbOf(e.rgb));
    }
}

// The equation at the pixel's point, term by term.
void describeTerms(const PixelExplanation& e, ExplanationWords& words) {
    // One collector for the whole table, filled as the rows are made and written out at the end.
    NumberNotes notes;
    std::string point =
        "The point: " + triple(e.eye) + " in eye coordinates, its normal " + triple(e.normal);
    if (e.face == LabFace::backReversed) {
        point += "; back face: lit with its normal reversed (two-sided lighting)";
    } else if (e.face == LabFace::backLitAsFront) {
        point += "; back face, lit as the front is: two-sided lighting is off";
    }
    words.before.push_back(point);
    words.caption = std::string(e.perVertex ? "At this point itself, as lighting per pixel would "
                                              "work it out: "
                                            : "The lighting equation at this point: ") +
                    "each term is the light's colour × the " + labHitName(e.hit) +
                    "'s material (× N.L for the diffuse, × the highlight for the specular), and "
                    "what it adds to the sum is that product × the light's attenuation and spot";
    words.columns = {"Term", "Light", "× Material", "× Factor", "= Product", "Adds to the sum"};

    const LabMaterial& m = e.material;
    notes.look("the emission", e.emission, 3);
    // Emission and global ambient pass no attenuation or spot, so product and added are the same
    // triple, and both rows go in group 0.
    words.rows.push_back(
        termRow(0, "emission", "", triple(m.emission), "", triple(e.emission), triple(e.emission)));
    notes.look("the global ambient", e.globalAmbient, 3);
    words.rows.push_back(termRow(0, "global ambient", triple(e.lightModelAmbient),
                                 triple(m.ambient), "", triple(e.globalAmbient),
                                 triple(e.globalAmbient)));
    for (int i = 0; i < labLightCount; ++i) {
        const LabLightTerms& l = e.lights[i];
        // A marker's ambient, diffuse and specular are black: the lights
        // add nothing to it, and their rows would say only that.
        if (!l.on || e.hit == LabHit::marker) {
            continue;
        }
        words.rows.push_back(reachRow(e, i, notes));
        for (int k = 0; k < 3; ++k) {
            std::string factor;
            if (k == 1) {
                // The raw N.L is shown even when negative, since it explains the zero: at -0.3 the
                // cell reads "N.L -0.3, facing away: 0".
                factor = "N.L " + readable(l.normalDotLight) +
                         (l.normalDotLight < 0 ? ", facing away: 0" : "");
            } else if (k == 2) {
                // Without N.L above 0 there is no highlight, and N.H has no meaning to show.
                // Otherwise N.H 0.9 and shininess 10 read "N.H 0.9 to the shininess 10: 0.3487".
                factor = l.normalDotLight > 0
                             ? "N.H " + readable(l.normalDotHalf) + " to the shininess " +
                                   readable(m.shininess) + ": " + readable(l.highlight)
                             : "facing away: no highlight";
            }
            float added[3];
            addedBy(l, lightTerm(l, k), added);
            const std::string term = lightName(i) + " " + lightTermName[k];
            // Looked at before the product, so that a vanishing highlight is the number the note
            // quotes, being the cause of the tiny product after it.
            if (k == 2) {
                notes.look(term, &l.highlight, 1);
            }
            notes.look(term, lightTerm(l, k), 3);
            notes.look(term, added, 3);
            words.rows.push_back(termRow(1 + i, term, triple(lightFactor(l.light, k)),
                                         triple(materialFactor(m, k)), factor,
                                         triple(lightTerm(l, k)), triple(added)));
        }
    }
    int clamped[3];
    for (int c = 0; c < 3; ++c) {
        // The levels are worked out from the sum here and not taken from e.rgb, which per vertex
        // is the blend and can differ. A sum of (1.2, 0.5, 0) gives 255,128,0.
        clamped[c] = levelOf(e.sum[c]);
    }
    notes.look("the sum", e.sum, 3);
    const std::string sum = triple(e.sum) + ", clamped to 0 to 1: rgb " + rgbOf(clamped);
    // Its group follows the last light's, and its one cell spans the five columns after the term.
    words.rows.push_back({1 + labLightCount, "sum", {{sum, 5}}, "sum: " + sum});
    if (e.hit == LabHit::marker) {
        words.after.push_back(
            "A marker's ambient, diffuse and specular are black: the lights that are on add "
            "nothing to it, and only its emission shows.");
    }
    notes.addTo(words.after);
}

}  // namespace

ExplanationWords explanationWords(const PixelExplanation& e) {
    ExplanationWords words;
    // Must be the first test: with no float target nothing else in the explanation is filled, the
    // hit included. Here and for the background the caption, columns and rows stay empty.
    if (e.noFloatTarget) {
        words.summary =
            "This pixel cannot be explained here: the terms are read back from a float target, "
            "and this browser's WebGL 2 cannot draw into one (EXT_color_buffer_float).";
        return words;
    }
    if (e.hit == LabHit::background) {
        words.summary =
            "The background: nothing is drawn here, and the clear colour is black: rgb 0,0,0";
        return words;
    }
    words.summary = summaryOf(e);
    if (e.perVertex) {
        // What the vertices gave, which the pixel shows, and then the
        // equation at the point itself, which per-pixel lighting would show.
        describeVertices(e, words.before);
    }
    // Appends the point's line to words.before, so it has to run after describeVertices for the
    // vertices to be told first.
    describeTerms(e, words);
    return words;
}

std::string describeExplanation(const PixelExplanation& e) {
    const ExplanationWords words = explanationWords(e);
    std::string text = words.summary + "\n";
    for (const std::string& line : words.before) {
        text += line + "\n";
    }
    // An empty caption means there is no table, and the rows are then empty too; the text is the
    // summary alone.
    if (!words.caption.empty()) {
        text += words.caption + ":\n";
    }
    for (const ExplanationRow& row : words.rows) {
        text += row.line + "\n";
    }
    for (const std::string& line : words.after) {
        text += line + "\n";
    }
    return text;
}

static std::string jsonStrings(const std::vector<std::string>& strings) {
    std::string json = "[";
    for (const std::string& s : strings) {
        // A size above 1 means something follows the opening bracket, so a comma is due. An empty
        // list gives "[]".
        json += (json.size() > 1 ? "," : "") + jsonString(s);
    }
    return json + "]";
}

std::string explanationAsJson(const PixelExplanation& e) {
    const ExplanationWords words = explanationWords(e);
    std::string rows = "[";
    for (const ExplanationRow& row : words.rows) {
        std::string cells = "[";
        for (const ExplanationCell& cell : row.cells) {
            // The std::string is needed because what stands before it is a plain char pointer, and
            // two of those cannot be joined with +.
            cells += (cells.size() > 1 ? "," : "") + std::string("{\"text\":") +
                     jsonString(cell.text) + ",\"span\":" + std::to_string(cell.span) + "}";
        }
        rows += (rows.size() > 1 ? "," : "") + std::string("{\"group\":") +
                std::to_string(row.group) + ",\"term\":" + jsonString(row.term) +
                ",\"cells\":" + cells + "]}";
    }
    rows += "]";
    // rgbOf yields digits and commas, so it is put between quotes directly; free text goes through
    // jsonString. The text field builds the words a second time from the same explanation and so
    // agrees with the fields beside it.
    return "{\"object\":" + jsonString(labHitName(e.hit)) + ",\"rgb\":\"" + rgbOf(e.rgb) +
           "\",\"summary\":" + jsonString(words.summary) +
           ",\"before\":" + jsonStrings(words.before) +
           ",\"caption\":" + jsonString(words.caption) +
           ",\"columns\":" + jsonStrings(words.columns) + ",\"rows\":" + rows +
           ",\"after\":" + jsonStrings(words.after) +
           ",\"text\":" + jsonString(describeExplanation(e)) + "}";
}

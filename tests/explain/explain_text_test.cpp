// The explanation in words and as the page's JSON, without a window: the
// summary (the object, per vertex or per pixel, the colour, what adds most,
// and the states where nothing does), the table of terms with both factors
// of each, the spot's angle against its cutoff, the attenuation with the
// distance, a back face's reversed normal and words for numbers a float
// cannot show; the whole text of a few explanations; and that the JSON
// carries the same words, escaped.
#include "lab/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "lab/link.h"
#include "lab/text.h"
#include "support/explanation_text.h"

namespace {

// Turns a link into the state it describes. The check is an EXPECT, so a link the reader complains
// about fails the test and names the link, but the state still comes back and the rest of the test
// runs on it.
LabState stateOf(const char* link) {
    const LabLinkReading reading = readLabLink(link);
    EXPECT_TRUE(reading.problems.empty()) << link;
    return reading.state;
}

// A point of an object lit per pixel, its terms the equation's for the
// state's factors, with distances and no cone.
PixelExplanation litPerPixel(const LabState& state, LabHit hit = LabHit::cap) {
    // Value-initialised, so whatever is not set below keeps its default: the explanation is per
    // pixel until perVertex() says otherwise, and noFloatTarget stays off until a test turns it
    // on.
    PixelExplanation e{};
    e.hit = hit;
    const float eye[3] = {2, -1, -30};
    // A unit vector, as 0.36 + 0.64 = 1, whose components print short in the expected texts.
    const float normal[3] = {0, 0.6F, 0.8F};
    std::copy(eye, eye + 3, e.eye);
    std::copy(normal, normal + 3, e.normal);
    e.face = LabFace::front;
    // The cast takes a hit's value to be two more than its object's, so a hit of value 2 becomes
    // object 0. The hit must therefore be an object with a material. The marker test below builds
    // a cap first and changes the hit afterwards.
    const LabMaterial& m = state.material(static_cast<LabObject>(static_cast<int>(hit) - 2));
    for (int c = 0; c < 3; ++c) {
        e.emission[c] = m.emission[c];
        e.globalAmbient[c] = state.lightModel.ambient[c] * m.ambient[c];
    }
    // One number per light, by index, fixed here and not worked out from the point, the normal or
    // the light's position. A case whose link moves a light must set the distance itself, as the
    // one at 1e20 does. All of them are positive, so no term needs clamping at 0.
    const float facing[3] = {0.9F, 0.25F, 0.1F};
    const float halfway[3] = {0.97F, 0.6F, 0.5F};
    const float distance[3] = {6, 5, 9};
    for (int i = 0; i < labLightCount; ++i) {
        LabLightTerms& l = e.lights[i];
        const LabLight& light = state.lights[i];
        // A light that is off still gets all its terms below; the flag is what keeps them out of
        // the sum.
        l.on = state.switches.lightOn[i];
        l.attenuation = 1;
        l.spot = 1;
        l.distance = distance[i];
        l.alongAxis = 1;
        l.normalDotLight = facing[i];
        l.normalDotHalf = halfway[i];
        // With the shininess of 90 in the expected texts, 0.97 gives 0.06448, which still shows,
        // while 0.5 gives 8.078e-28, which is what brings in the note about vanishing numbers.
        l.highlight = std::pow(halfway[i], m.shininess);
        for (int c = 0; c < 3; ++c) {
            l.ambient[c] = light.ambient[c] * m.ambient[c];
            // The terms are stored before the light's reach, that is without attenuation or spot.
            // A case that later sets the spot to 0 therefore still reads (0.45, 0.018, 0.018) as
            // the diffuse product, and only what it adds becomes (0, 0, 0).
            l.diffuse[c] = facing[i] * light.diffuse[c] * m.diffuse[c];
            l.specular[c] = l.highlight * light.specular[c] * m.specular[c];
        }
    }
    // Attenuation and spot are left out because both are 1 here; a case that changes them and
    // depends on the sum has to set the sum again. For redDiffuse the red channel is 0.02 + (0.1 +
    // 0.45 + 0.06448) + (0.02 + 0.01) = 0.6645, which is level 169.
    for (int c = 0; c < 3; ++c) {
        e.sum[c] = e.emission[c] + e.globalAmbient[c];
        for (const LabLightTerms& l : e.lights) {
            e.sum[c] += l.on ? l.ambient[c] + l.diffuse[c] + l.specular[c] : 0;
        }
        e.rgb[c] = levelOf(e.sum[c]);
    }
    // Comes after the hit and the terms are in place. Code that changes the hit or the emission
    // afterwards calls it again, as the marker case does.
    explainFactors(e, state);
    return e;
}

// Starts from the per-pixel explanation, so the terms at the point itself stay in place beside the
// vertices. All three colours are filled whatever vertexCount is; with a count of 2 the third lies
// beyond the count. The flat flag chooses between one provoking colour and a blend.
PixelExplanation perVertex(const LabState& state, LabHit hit, bool flat, int vertexCount) {
    PixelExplanation e = litPerPixel(state, hit);
    e.perVertex = true;
    e.flatShading = flat;
    e.vertexCount = vertexCount;
    const float colors[3][4] = {{1, 0, 0, 1}, {0, 0.5F, 0, 1}, {0, 0, 0.25F, 1}};
    for (int v = 0; v < 3; ++v) {
        std::copy(colors[v], colors[v] + 4, e.vertexColors[v]);
    }
    // A colour that is neither the sum's nor any corner's. The texts can then tell the pixel
    // shown, 12,34,56, from the colour worked out at the point, such as 255,18,18 for the cone,
    // and a mix-up of the two fails the comparison.
    e.rgb[0] = 12;
    e.rgb[1] = 34;
    e.rgb[2] = 56;
    return e;
}

// The cap's ambient lowered, so that the red light's diffuse adds most.
const char* const redDiffuse =
    "perPixel=1&lightOn=1,0,1&cap.GL_AMBIENT=0.1,0.02,0.02,1&cap.GL_DIFFUSE=0.5,0.1,0.1,1";

// The whole text, every line: per pixel at the start, where the red light's
// diffuse adds most.
TEST(ExplanationText, TheWholeTextOfAPixelLitPerPixel) {
    const LabState state = stateOf(redDiffuse);
    const PixelExplanation e = litPerPixel(state);
    // Compared character by character, down to the last newline, so any change of wording or
    // number format has to be made here too. GL_LIGHT1 is off in this link and has no rows at all,
    // though litPerPixel filled in its terms.
    EXPECT_EQ(describeExplanation(e),
              R"(The cap, lit per pixel: rgb 169,18,11, mostly the red light's diffuse (GL_LIGHT0)
The point: (2, -1, -30) in eye coordinates, its normal (0, 0.6, 0.8)
The lighting equation at this point: each term is the light's colour × the cap's material (× N.L for the diffuse, × the highlight for the specular), and what it adds to the sum is that product × the light's attenuation and spot:
emission: material (0, 0, 0) = (0, 0, 0), adds (0, 0, 0)
global ambient: light (0.2, 0.2, 0.2) × material (0.1, 0.02, 0.02) = (0.02, 0.004, 0.004), adds (0.02, 0.004, 0.004)
GL_LIGHT0, the red light: attenuation 1 = 1 / (1 + 0 × 6 + 0 × 6²) at distance 6; spot 1: no cone (cutoff 180); its terms × 1
GL_LIGHT0 ambient: light (1, 0.2, 0.2) × material (0.1, 0.02, 0.02) = (0.1, 0.004, 0.004), adds (0.1, 0.004, 0.004)
GL_LIGHT0 diffuse: light (1, 0.2, 0.2) × material (0.5, 0.1, 0.1) × N.L 0.9 = (0.45, 0.018, 0.018), adds (0.45, 0.018, 0.018)
GL_LIGHT0 specular: light (1, 0.2, 0.2) × material (1, 1, 1) × N.H 0.97 to the shininess 90: 0.06448 = (0.06448, 0.0129, 0.0129), adds (0.06448, 0.0129, 0.0129)
GL_LIGHT2, the green light: attenuation 1 = 1 / (1 + 0 × 9 + 0 × 9²) at distance 9; spot 1: no cone (cutoff 180); its terms × 1
GL_LIGHT2 ambient: light (0.2, 1, 0.2) × material (0.1, 0.02, 0.02) = (0.02, 0.02, 0.004), adds (0.02, 0.02, 0.004)
GL_LIGHT2 diffuse: light (0.2, 1, 0.2) × material (0.5, 0.1, 0.1) × N.L 0.1 = (0.01, 0.01, 0.002), adds (0.01, 0.01, 0.002)
GL_LIGHT2 specular: light (0.2, 1, 0.2) × material (1, 1, 1) × N.H 0.5 to the shininess 90: 8.078e-28 = (1.616e-28, 8.078e-28, 1.616e-28), adds (1.616e-28, 8.078e-28, 1.616e-28)
sum: (0.6645, 0.0689, 0.0449), clamped to 0 to 1: rgb 169,18,11
Vanishing: 8.078e-28, in GL_LIGHT2 specular, is a float's way of writing almost nothing, far below the 1/255 of one level of colour: it adds nothing that shows.
)");
    // A second check beside the literal: the checker holds the text against the numbers of the
    // explanation and the state, and an empty string means it found nothing to object to.
    EXPECT_EQ(explanation_text::problemsOfText(e, state), "");
}

// Per vertex, flat, on a triangle: every line.
TEST(ExplanationText, TheWholeTextOfAPixelLitPerVertex) {
    // The link leaves the cone's material alone, so its red ambient of 0.6 beats the diffuse of
    // 0.9 × 0.6 = 0.54 and the summary names the ambient. With GL_LIGHT2 off, its tiny specular is
    // not listed, and the text ends at the sum without a note on vanishing numbers.
    const LabState state = stateOf("lightOn=1,0,0");
    const PixelExplanation e = perVertex(state, LabHit::cone, true, 3);
    EXPECT_EQ(
        describeExplanation(e),
        R"(The cone, lit per vertex: rgb 12,34,56, its triangle's last corner's colour; at the point itself mostly the red light's ambient (GL_LIGHT0)
Lit per vertex: the equation was worked out at each vertex, and this pixel lies in a triangle of three of them.
corner 1: rgb (1, 0, 0), alpha 1
corner 2: rgb (0, 0.5, 0), alpha 1
corner 3: rgb (0, 0, 0.25), alpha 1
Flat shading blends nothing: the whole triangle takes the colour of its provoking vertex, its last corner (corner 3): rgb 12,34,56
The point: (2, -1, -30) in eye coordinates, its normal (0, 0.6, 0.8)
At this point itself, as lighting per pixel would work it out: each term is the light's colour × the cone's material (× N.L for the diffuse, × the highlight for the specular), and what it adds to the sum is that product × the light's attenuation and spot:
emission: material (0, 0, 0) = (0, 0, 0), adds (0, 0, 0)
global ambient: light (0.2, 0.2, 0.2) × material (0.6, 0.1, 0.1) = (0.12, 0.02, 0.02), adds (0.12, 0.02, 0.02)
GL_LIGHT0, the red light: attenuation 1 = 1 / (1 + 0 × 6 + 0 × 6²) at distance 6; spot 1: no cone (cutoff 180); its terms × 1
GL_LIGHT0 ambient: light (1, 0.2, 0.2) × material (0.6, 0.1, 0.1) = (0.6, 0.02, 0.02), adds (0.6, 0.02, 0.02)
GL_LIGHT0 diffuse: light (1, 0.2, 0.2) × material (0.6, 0.1, 0.1) × N.L 0.9 = (0.54, 0.018, 0.018), adds (0.54, 0.018, 0.018)
GL_LIGHT0 specular: light (1, 0.2, 0.2) × material (1, 1, 1) × N.H 0.97 to the shininess 90: 0.06448 = (0.06448, 0.0129, 0.0129), adds (0.06448, 0.0129, 0.0129)
sum: (1.324, 0.0709, 0.0709), clamped to 0 to 1: rgb 255,18,18
)");
    EXPECT_EQ(explanation_text::problemsOfText(e, state), "");
}

// The summary in the states where it must say something else than "mostly
// a light's term": the object and how it is lit, and the light named by
// its colour.
TEST(ExplanationText, TheSummarySaysWhatAddsMostOrWhyNothingDoes) {
    // The change is a plain function pointer, so the lambdas given for it cannot capture anything;
    // whatever they need has to come from the explanation they are handed.
    struct Case {
        const char* name;
        const char* link;
        void (*change)(PixelExplanation&);
        std::string summary;
    };
    auto none = [](PixelExplanation&) {};
    // Puts the point out of reach of every light. litPerPixel has already summed the lights at
    // full reach, so the sum and the colour are set again to the global ambient alone: (0.02,
    // 0.004, 0.004) gives 5,1,1. Emission is not counted, which holds for links that leave it at
    // 0.
    auto outsideEveryCone = [](PixelExplanation& e) {
        for (LabLightTerms& l : e.lights) {
            l.spot = 0;
            l.alongAxis = 0.5F;
        }
        std::copy(e.globalAmbient, e.globalAmbient + 3, e.sum);
        for (int c = 0; c < 3; ++c) {
            e.rgb[c] = levelOf(e.sum[c]);
        }
    };
    // The colour a light is called by follows its diffuse, not its number: GL_LIGHT0 becomes the
    // blue light at (0.2, 0.2, 1). In the emission case 0.3 × 255 is 76.5, which is shown as 77.
    const Case cases[] = {
        {"the start", "lightOn=1,0,1", none,
         "The cap, lit per pixel: rgb 169,18,11, mostly the red light's diffuse (GL_LIGHT0)"},
        {"a blue light", "GL_LIGHT0.GL_AMBIENT=0,0,0,1&GL_LIGHT0.GL_DIFFUSE=0.2,0.2,1,1", none,
         "The cap, lit per pixel: rgb 52,17,29, mostly the blue light's diffuse (GL_LIGHT0)"},
        {"emission only", "lightOn=0,0,0&GL_LIGHT_MODEL_AMBIENT=0,0,0,1&cap.GL_EMISSION=0.3,0,0,1",
         none, "The cap, lit per pixel: rgb 77,0,0, mostly its own emission: no light is on"},
        {"everything clamped", "cap.GL_EMISSION=1,1,1,1", none,
         "The cap, lit per pixel: rgb 255,255,255, every channel clamped at 1, mostly its own "
         "emission"},
        {"no light on, nothing else", "lightOn=0,0,0&GL_LIGHT_MODEL_AMBIENT=0,0,0,1", none,
         "The cap, lit per pixel: rgb 0,0,0: nothing lights it, no light is on"},
        {"no light reaching", "GL_LIGHT_MODEL_AMBIENT=0,0,0,1", outsideEveryCone,
         "The cap, lit per pixel: rgb 0,0,0: nothing lights it, no light that is on reaches it"},
        {"only the global ambient reaching", "", outsideEveryCone,
         "The cap, lit per pixel: rgb 5,1,1, mostly the global ambient: no light that is on "
         "reaches it"},
    };
    for (const Case& c : cases) {
        // The case's link goes after redDiffuse, so a key given in both, such as lightOn, has to
        // be read without a complaint and with the later value winning. The cases with no light on
        // rely on that.
        const LabState state = stateOf((std::string(redDiffuse) + "&" + c.link).c_str());
        PixelExplanation e = litPerPixel(state);
        c.change(e);
        EXPECT_EQ(explanationWords(e).summary, c.summary) << c.name;
        EXPECT_EQ(explanation_text::problemsOfText(e, state), "") << c.name << "\n"
                                                                  << describeExplanation(e);
    }

    const LabState start = stateOf(redDiffuse);
    EXPECT_EQ(explanationWords(perVertex(start, LabHit::cap, false, 3)).summary,
              "The cap, lit per vertex: rgb 12,34,56, blended from its triangle's three corners; "
              "at the point itself mostly the red light's diffuse (GL_LIGHT0)");
    // redDiffuse lowers the ambient of the cap only. The cone keeps its 0.6, so under the same
    // link its summary names the ambient where the cap's names the diffuse.
    EXPECT_EQ(explanationWords(perVertex(start, LabHit::cone, true, 2)).summary,
              "The cone, lit per vertex: rgb 12,34,56, its edge's one colour; at the point itself "
              "mostly the red light's ambient (GL_LIGHT0)");
    // Built as a cap, since a marker has no material to look up. In the explanation, the emission
    // copied from light 2's diffuse is all that points to GL_LIGHT2. The white put in rgb differs
    // from that emission, so the colour in the summary can be seen to come from rgb.
    PixelExplanation marker = litPerPixel(start);
    marker.hit = LabHit::marker;
    std::copy(start.lights[2].diffuse, start.lights[2].diffuse + 3, marker.emission);
    // Needed a second time, because litPerPixel called it while the hit was still the cap and the
    // emission still the cap's own.
    explainFactors(marker, start);
    marker.rgb[0] = marker.rgb[1] = marker.rgb[2] = 255;
    EXPECT_EQ(explanationWords(marker).summary,
              "The marker of GL_LIGHT2, the green light, lit by its emission alone: rgb "
              "255,255,255, its light's diffuse colour");
    // A value-initialised explanation already reads as the background, so it needs no state and no
    // call to explainFactors, and it has no rows for a table.
    PixelExplanation background{};
    EXPECT_EQ(explanationWords(background).summary,
              "The background: nothing is drawn here, and the clear colour is black: rgb 0,0,0");
    EXPECT_TRUE(explanationWords(background).rows.empty());
}

// The limits the link accepts, each with the words it needs beside its
// numbers: a spot's cutoff of 0, 90 and 180 with the angle off its axis, a
// light at 1e20, every attenuation 0, a back face lit either way, and
// numbers beyond a float.
TEST(ExplanationText, TheLimitsOfTheLinkAreSaidInWords) {
    // Every string in says must occur somewhere in the whole text and every one in doesNotSay must
    // be absent. They are plain substrings, so they may start or stop in the middle of a line.
    struct Case {
        const char* name;
        const char* link;
        void (*change)(PixelExplanation&);
        std::vector<std::string> says;
        std::vector<std::string> doesNotSay;
    };
    const Case cases[] = {
        {"a spot of cutoff 0",
         "GL_LIGHT0.GL_SPOT_CUTOFF=0",
         [](PixelExplanation& e) {
             // alongAxis is a cosine, and the text turns it back into an angle: the arc cosine of
             // 0.9 is 25.84°. The light still has the largest products, but with a spot of 0 they
             // add nothing, so the summary must not name it.
             e.lights[0].alongAxis = 0.9F;
             e.lights[0].spot = 0;
         },
         {"spot 0: 25.84° off its axis, outside its cutoff of 0°, so this light does not reach it "
          "(a cutoff of 0 lights only the axis itself)",
          "its terms × 0",
          "GL_LIGHT0 diffuse: light (1, 0.2, 0.2) × material (0.5, 0.1, 0.1) × "
          "N.L 0.9 = (0.45, 0.018, 0.018), adds (0, 0, 0)"},
         {"mostly the red light"}},
        {"a spot of cutoff 90, inside",
         "GL_LIGHT0.GL_SPOT_CUTOFF=90&GL_LIGHT0.GL_SPOT_EXPONENT=2",
         [](PixelExplanation& e) {
             // A cosine of 0.5 is 60°, inside the cutoff, and to the exponent 2 it gives the spot
             // of 0.25. The diffuse then adds 0.45 × 0.25 = 0.1125 in red and 0.018 × 0.25 =
             // 0.0045 in the others.
             e.lights[0].alongAxis = 0.5F;
             e.lights[0].spot = 0.25F;
         },
         {"spot 0.25: 60° off its axis, inside its cutoff of 90°, its cosine to the exponent 2",
          "its terms × 0.25", "adds (0.1125, 0.0045, 0.0045)"},
         {"outside"}},
        {"a spot of cutoff 90, outside",
         "GL_LIGHT0.GL_SPOT_CUTOFF=90",
         [](PixelExplanation& e) {
             // A negative cosine stands for a point behind the light, here at 120°. It has to
             // reach the words unclamped, since a cosine held at 0 would read as 90°.
             e.lights[0].alongAxis = -0.5F;
             e.lights[0].spot = 0;
         },
         {"spot 0: 120° off its axis, outside its cutoff of 90°, so this light does not reach it"},
         {"inside", "a cutoff of 0"}},
        {"no cone",
         "GL_LIGHT0.GL_SPOT_CUTOFF=180",
         [](PixelExplanation&) {},
         {"spot 1: no cone (cutoff 180)"},
         {"off its axis"}},
        {"a light at 1e20",
         "GL_LIGHT0.GL_POSITION=1e20,0,0,1",
         [](PixelExplanation& e) { e.lights[0].distance = 1e20F; },
         {"attenuation 1 = 1 / (1 + 0 × 1e+20 + 0 × 1e+20²) at distance 1e+20"},
         {"Infinite", "Vanishing: 1"}},
        {"a light at 1e20 that falls off",
         "GL_LIGHT0.GL_POSITION=1e20,0,0,1&GL_LIGHT0.GL_QUADRATIC_ATTENUATION=1",
         [](PixelExplanation& e) {
             // The square of 1e20 is 1e40, beyond the largest float of about 3.4e38, so the
             // quadratic fall-off overflows and the attenuation becomes exactly 0. The case before
             // has no fall-off, so the same distance leaves its attenuation at 1.
             e.lights[0].distance = 1e20F;
             e.lights[0].attenuation = 0;
         },
         {"attenuation 0 = 1 / (1 + 0 × 1e+20 + 1 × 1e+20²) at distance 1e+20: so far off that the "
          "fall-off is more than a float holds",
          "its terms × 0"},
         {}},
        {"a far light that vanishes",
         "GL_LIGHT0.GL_LINEAR_ATTENUATION=1",
         [](PixelExplanation& e) {
             // Here 1 / (1 + 1e9) is about 1e-9: tiny but not 0, so the words have to say that it
             // vanishes, not that a float cannot hold the fall-off.
             e.lights[0].distance = 1e9F;
             e.lights[0].attenuation = 1e-9F;
         },
         {"attenuation 1e-09 = 1 / (1 + 1 × 1e+09 + 0 × 1e+09²) at distance 1e+09: vanishing, too "
          "far "
          "off to add anything that shows",
          "Vanishing: 1e-09, in GL_LIGHT0, the red light, is a float's way of writing almost "
          "nothing"},
         {}},
        {"every attenuation 0",
         "GL_LIGHT0.GL_CONSTANT_ATTENUATION=0",
         [](PixelExplanation& e) { e.lights[0].attenuation = 8.507059e37F; },
         {"attenuation 8.507e+37: every attenuation factor is 0, and 1 / 0 is more than a float "
          "holds, so the equation takes the largest it can: the light saturates whatever it "
          "reaches, at distance 6",
          "its terms × 8.507e+37"},
         {"1 / (0"}},
        {"a back face, two-sided",
         "GL_LIGHT_MODEL_TWO_SIDE=1",
         [](PixelExplanation& e) { e.face = LabFace::backReversed; },
         {"; back face: lit with its normal reversed (two-sided lighting)"},
         {"lit as the front"}},
        {"a back face, one-sided",
         "",
         [](PixelExplanation& e) { e.face = LabFace::backLitAsFront; },
         {"; back face, lit as the front is: two-sided lighting is off"},
         {"reversed"}},
        {"a front face",
         "",
         [](PixelExplanation&) {},
         {},
         {"back face", "Infinite", "not a number"}},
        {"beyond a float",
         "",
         [](PixelExplanation& e) {
             // Sets the highlight, two specular channels, their sums and their levels by hand,
             // with infinity shown as 255 and not-a-number as 0. The blue channel is left as
             // litPerPixel made it, 0.0449 or level 11, so one line mixes ordinary numbers with
             // the words for the others.
             e.lights[0].highlight = INFINITY;
             e.lights[0].specular[0] = INFINITY;
             e.lights[0].specular[1] = NAN;
             e.sum[0] = INFINITY;
             e.sum[1] = NAN;
             e.rgb[0] = 255;
             e.rgb[1] = 0;
         },
         {"N.H 0.97 to the shininess 90: infinite = (infinite, not a number, 0.0129)",
          "sum: (infinite, not a number, 0.0449), clamped to 0 to 1: rgb 255,0,11",
          "Infinite: some of these numbers are more than a float holds"},
         {}},
    };
    for (const Case& c : cases) {
        const LabState state = stateOf((std::string(redDiffuse) + "&" + c.link).c_str());
        PixelExplanation e = litPerPixel(state);
        // The change comes after litPerPixel, which would otherwise overwrite it, and before the
        // text is made from the result.
        c.change(e);
        const std::string text = describeExplanation(e);
        for (const std::string& words : c.says) {
            EXPECT_NE(text.find(words), std::string::npos) << c.name << ": " << words << "\n"
                                                           << text;
        }
        for (const std::string& words : c.doesNotSay) {
            EXPECT_EQ(text.find(words), std::string::npos) << c.name << ": " << words << "\n"
                                                           << text;
        }
        // printf's own words for what a float cannot hold are not the page's.
        EXPECT_FALSE(std::regex_search(text, std::regex(R"(\b(inf|nan)\b)", std::regex::icase)))
            << text;
        EXPECT_EQ(explanation_text::problemsOfText(e, state), "") << c.name << "\n" << text;
    }
}

// Gives a reference into the words, so a fault planted through it changes them in place. It holds
// only until the rows are inserted into or removed. When no row has the term the test fails and
// the first row stands in, so the words must have at least one row.
ExplanationRow& rowOf(ExplanationWords& words, const std::string& term) {
    for (ExplanationRow& row : words.rows) {
        if (row.term == term) {
            return row;
        }
    }
    ADD_FAILURE() << "no row " << term;
    return words.rows.front();
}

// Replaces the first occurrence only. A missing phrase fails the test, so a fault cannot quietly
// go unplanted after the wording it looks for has changed.
void replaceIn(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " in " << text;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
}

// The checker of the words itself: given words with one fault of each
// kind, it finds it.
TEST(ExplanationText, TheCheckerFindsWordsThatDoNotMatchTheirNumbers) {
    // The cutoff of 40 and the two-sided lighting give the words a spot's angle and a back face to
    // speak of, which several of the faults below then damage.
    const LabState state =
        stateOf((std::string(redDiffuse) + "&GL_LIGHT2.GL_SPOT_CUTOFF=40&GL_LIGHT_MODEL_TWO_SIDE=1")
                    .c_str());
    PixelExplanation e = litPerPixel(state);
    e.face = LabFace::backReversed;
    // 25.84° off the axis, inside the cutoff of 40°, so GL_LIGHT2 still reaches the point with the
    // spot of 1 that litPerPixel gave it.
    e.lights[2].alongAxis = 0.9F;
    const ExplanationWords words = explanationWords(e);
    struct Fault {
        const char* name;
        void (*plant)(ExplanationWords&);
    };
    // In a light's term rows, cell 0 is the light's factor, cell 1 the material's, cell 2 the
    // third factor where the term has one, and cell 4 what the term adds. In a light's own row,
    // cell 0 holds the words on its reach. A change to the layout of the cells has to be followed
    // here.
    const Fault faults[] = {
        {"the summary names another light",
         [](ExplanationWords& w) { replaceIn(w.summary, "(GL_LIGHT0)", "(GL_LIGHT2)"); }},
        {"the summary names another term",
         [](ExplanationWords& w) { replaceIn(w.summary, "diffuse", "specular"); }},
        {"the light's and the material's factors swapped",
         [](ExplanationWords& w) {
             // The product is the same in either order, so it cannot give the swap away; the cells
             // have to be held against the factors or against the row's line.
             ExplanationRow& r = rowOf(w, "GL_LIGHT0 diffuse");
             std::swap(r.cells[0], r.cells[1]);
         }},
        {"the shininess not the material's",
         [](ExplanationWords& w) {
             replaceIn(rowOf(w, "GL_LIGHT0 specular").cells[2].text, "shininess 90", "shininess 9");
         }},
        {"what a term adds not its product × the reach",
         [](ExplanationWords& w) { rowOf(w, "GL_LIGHT0 ambient").cells[4].text = "(1, 0, 0)"; }},
        {"the spot's angle not given",
         [](ExplanationWords& w) {
             replaceIn(rowOf(w, "GL_LIGHT2, the green light").cells[0].text, "° off its axis",
                       " degrees");
         }},
        {"another cutoff",
         [](ExplanationWords& w) {
             replaceIn(rowOf(w, "GL_LIGHT2, the green light").cells[0].text, "cutoff of 40",
                       "cutoff of 45");
         }},
        {"the back face not said",
         [](ExplanationWords& w) {
             // Cuts the line of the point at its semicolon, where the words about the back face
             // begin. Were there no semicolon, the line would stay whole, nothing would be planted
             // and the check at the end would fail.
             w.before.back() = w.before.back().substr(0, w.before.back().find(';'));
         }},
        {"a light that is off listed",
         [](ExplanationWords& w) {
             // A copy, not a reference, because the insertion can move the rows. It goes in before
             // the last row, the sum, and names GL_LIGHT1, which redDiffuse turns off.
             ExplanationRow extra = rowOf(w, "GL_LIGHT0 ambient");
             extra.term = "GL_LIGHT1 ambient";
             w.rows.insert(w.rows.end() - 1, extra);
         }},
        {"the table without its header", [](ExplanationWords& w) { w.columns.clear(); }},
        {"a row's line not its cells",
         [](ExplanationWords& w) {
             // Changes the line and leaves the cells, the reverse of the faults that change a cell
             // and leave the line.
             replaceIn(rowOf(w, "GL_LIGHT0 diffuse").line, "N.L 0.9", "N.L 0.8");
         }},
        {"vanishing numbers not said", [](ExplanationWords& w) { w.after.clear(); }},
    };
    const std::string text = describeExplanation(e);
    // The words without a fault have to pass first. If the checker already objected to them, every
    // fault below would seem to be found.
    EXPECT_TRUE(explanation_text::Checker(e, state).problemsOf(words, text).empty())
        << explanation_text::problemsOfText(e, state);
    for (const Fault& f : faults) {
        // A fresh copy for each fault, so that each is found on its own and not through one
        // planted before it.
        ExplanationWords wrong = words;
        f.plant(wrong);
        // The text made from the wrong words, as describeExplanation makes it.
        std::string wrongText = wrong.summary + "\n";
        for (const std::string& line : wrong.before) {
            wrongText += line + "\n";
        }
        wrongText += wrong.caption + ":\n";
        // Only the line of each row goes into the text. A fault planted in the cells or the column
        // headers leaves the text as it was, and shows only in the words themselves or where the
        // two disagree.
        for (const ExplanationRow& r : wrong.rows) {
            wrongText += r.line + "\n";
        }
        for (const std::string& line : wrong.after) {
            wrongText += line + "\n";
        }
        EXPECT_FALSE(explanation_text::Checker(e, state).problemsOf(wrong, wrongText).empty())
            << f.name;
    }
}

TEST(ExplanationText, WithoutAFloatTargetSaysSoWhatever) {
    // Made per vertex with three corners, so there is something for the flag to suppress: without
    // it the text would speak of corners and the table would have rows.
    PixelExplanation e = perVertex(stateOf(""), LabHit::cap, false, 3);
    e.noFloatTarget = true;
    const std::string text = describeExplanation(e);
    EXPECT_NE(text.find("EXT_color_buffer_float"), std::string::npos) << text;
    EXPECT_EQ(text.find("corner"), std::string::npos) << text;
    EXPECT_TRUE(explanationWords(e).rows.empty());
}

// Beyond a float the colour is still three levels 0 to 255, whatever a
// renderer left in rgb, as the page's data-rgb takes it.
TEST(ExplanationJson, TheColourIsThreeLevelsWhatever) {
    PixelExplanation e = litPerPixel(stateOf(""));
    // The smallest int, written as a subtraction because 2147483648 does not fit an int as a
    // literal. It and the 300 lie outside the levels on either side and have to come out as 0 and
    // 255, while the 0 passes unchanged.
    e.rgb[0] = -2147483647 - 1;
    e.rgb[1] = 300;
    e.rgb[2] = 0;
    const std::string json = explanationAsJson(e);
    EXPECT_NE(json.find("\"rgb\":\"0,255,0\""), std::string::npos) << json;
}

TEST(ExplanationJson, StringsEscapeQuotesBackslashesAndControlCharacters) {
    // A newline has its short escape, while the tab and the character 1 take the four-digit form.
    // In the last case the hex escape ends before the L only because L is no hex digit; a letter
    // from A to F there would be read as part of it.
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"", "\"\""},
        {"say \"N.L\"", "\"say \\\"N.L\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"one\ntwo\n", "\"one\\ntwo\\n\""},
        {"tab\there\x01", "\"tab\\u0009here\\u0001\""},
        {"N\xc2\xb7L", "\"N\xc2\xb7L\""},  // UTF-8 passes as it is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonString(c.text), c.json) << c.text;
    }
}

// The JSON carries the words as the page lays them out: the summary, the
// lines, the table's caption, header, rows and cells, the notes, and the
// whole text; the background's with no table.
TEST(ExplanationJson, CarriesTheWordsTheTableAndTheText) {
    // The background keeps every key, with empty strings and empty arrays where there is nothing
    // to say, so a reader of the JSON finds the same shape for any pixel. The text's closing
    // newline is carried too, escaped.
    PixelExplanation background{};
    EXPECT_EQ(explanationAsJson(background),
              "{\"object\":\"\",\"rgb\":\"0,0,0\",\"summary\":\"The background: nothing is drawn "
              "here, and the clear colour is black: rgb 0,0,0\",\"before\":[],\"caption\":\"\","
              "\"columns\":[],\"rows\":[],\"after\":[],\"text\":\"The background: nothing is "
              "drawn here, and the clear colour is black: rgb 0,0,0\\n\"}");

    // This link gives exactly one line before the table, the point, and one after it, the note on
    // vanishing numbers. The expected string below relies on that by taking only before[0] and
    // after[0].
    const PixelExplanation e = litPerPixel(stateOf(redDiffuse));
    const ExplanationWords words = explanationWords(e);
    std::string expected =
        "{\"object\":\"cap\",\"rgb\":\"169,18,11\",\"summary\":" + jsonString(words.summary) +
        ",\"before\":[" + jsonString(words.before[0]) +
        "],\"caption\":" + jsonString(words.caption) + ",\"columns\":[";
    for (const std::string& c : words.columns) {
        // The last element is known by its address and gets no comma. That works because the loop
        // variable is a reference; a copy would have an address of its own and a comma would
        // follow every column.
        expected += jsonString(c) + (&c == &words.columns.back() ? "" : ",");
    }
    expected += "],\"rows\":[";
    for (const ExplanationRow& r : words.rows) {
        expected += "{\"group\":" + std::to_string(r.group) + ",\"term\":" + jsonString(r.term) +
                    ",\"cells\":[";
        for (const ExplanationCell& c : r.cells) {
            expected += "{\"text\":" + jsonString(c.text) + ",\"span\":" + std::to_string(c.span) +
                        "}" + (&c == &r.cells.back() ? "" : ",");
        }
        expected += std::string("]}") + (&r == &words.rows.back() ? "" : ",");
    }
    expected += "],\"after\":[" + jsonString(words.after[0]) +
                "],\"text\":" + jsonString(describeExplanation(e)) + "}";
    EXPECT_EQ(explanationAsJson(e), expected);
    // Each row's cells cover the table's columns but its header cell.
    for (const ExplanationRow& r : words.rows) {
        // The one added below is the header cell, which holds the row's term and is not among its
        // cells. A row with fewer cells has to make up the difference with wider spans, or the
        // table would come out ragged.
        int span = 0;
        for (const ExplanationCell& c : r.cells) {
            span += c.span;
        }
        EXPECT_EQ(span + 1, static_cast<int>(words.columns.size())) << r.term;
    }
}

}  // namespace

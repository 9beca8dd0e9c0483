// The explanation in words and as the page's JSON, without a window: what
// the text says per vertex, flat or smooth, on a triangle or an edge, and
// when no float target can be had; and that the JSON carries the text, its
// line breaks escaped, with the object and the colour beside it.
#include "lab/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "lab/text.h"
#include "support/explanation_text.h"

namespace {

PixelExplanation perVertex(LabHit hit, bool flat, int vertexCount) {
    PixelExplanation e{};
    e.hit = hit;
    e.perVertex = true;
    e.flatShading = flat;
    e.vertexCount = vertexCount;
    const float colors[3][4] = {{1, 0, 0, 1}, {0, 0.5F, 0, 1}, {0, 0, 0.25F, 1}};
    for (int v = 0; v < 3; ++v) {
        std::copy(colors[v], colors[v] + 4, e.vertexColors[v]);
    }
    e.rgb[0] = 12;
    e.rgb[1] = 34;
    e.rgb[2] = 56;
    return e;
}

TEST(ExplanationText, PerVertexSaysHowThePixelIsMadeOfItsVertices) {
    struct Case {
        const char* name;
        PixelExplanation e;
        std::vector<std::string> says;
        std::vector<std::string> doesNotSay;
    };
    const Case cases[] = {
        {"smooth triangle",
         perVertex(LabHit::cap, false, 3),
         {"The cap, lit per vertex", "corner 1: rgba (1, 0, 0), 1", "corner 2: rgba (0, 0.5, 0), 1",
          "corner 3: rgba (0, 0, 0.25), 1", "blends the three corners'", "rgb 12,34,56"},
         {"end 1", "Flat"}},
        {"flat triangle",
         perVertex(LabHit::floor, true, 3),
         {"corner 3: rgba (0, 0, 0.25), 1", "Flat shading blends nothing", "(corner 3)"},
         {"Smooth"}},
        {"smooth edge",
         perVertex(LabHit::marker, false, 2),
         {"on an edge", "end 1: rgba (1, 0, 0), 1", "end 2: rgba (0, 0.5, 0), 1", "two ends'"},
         {"corner", "end 3"}},
        {"flat edge",
         perVertex(LabHit::cone, true, 2),
         {"both ends at the polygon's provoking vertex"},
         {"end 3", "Smooth"}},
    };
    for (const Case& c : cases) {
        const std::string text = describeExplanation(c.e);
        for (const std::string& words : c.says) {
            EXPECT_NE(text.find(words), std::string::npos) << c.name << ": " << words << "\n"
                                                           << text;
        }
        for (const std::string& words : c.doesNotSay) {
            EXPECT_EQ(text.find(words), std::string::npos) << c.name << ": " << words << "\n"
                                                           << text;
        }
    }
}

// A point's terms, each a number of its own, so that a line printing
// another term's number shows: lights 0 and 2 on, 1 off with terms of its
// own that must not be listed; a sum above 1 in red and below 0 in blue.
PixelExplanation perPixel() {
    PixelExplanation e{};
    e.hit = LabHit::cone;
    float next = 0.011F;
    auto fill = [&next](float* v, int n) {
        for (int k = 0; k < n; ++k) {
            v[k] = next;
            next += 0.013F;
        }
    };
    fill(e.eye, 3);
    fill(e.normal, 3);
    fill(e.emission, 3);
    fill(e.globalAmbient, 3);
    for (LabLightTerms& l : e.lights) {
        fill(&l.attenuation, 1);
        fill(&l.spot, 1);
        fill(l.ambient, 3);
        fill(&l.normalDotLight, 1);
        fill(l.diffuse, 3);
        fill(&l.normalDotHalf, 1);
        fill(&l.highlight, 1);
        fill(l.specular, 3);
    }
    e.lights[0].on = true;
    e.lights[2].on = true;
    e.sum[0] = 1.25F;
    e.sum[1] = 0.5F;
    e.sum[2] = -0.125F;
    for (int c = 0; c < 3; ++c) {
        e.rgb[c] = levelOf(e.sum[c]);
    }
    return e;
}

// The words against the numbers they are made from, for explanations the
// renderers never give exactly: each light on or off, a float's limits
// (a light with no fall-off at all: infinite, and times 0 not a number),
// and per vertex, smooth or flat, on a triangle or an edge.
TEST(ExplanationText, SaysEachNumberOfItsTermAndLight) {
    struct Case {
        const char* name;
        PixelExplanation e;
    };
    std::vector<Case> cases = {{"lights 0 and 2", perPixel()}};
    PixelExplanation onlyOne = perPixel();
    onlyOne.lights[0].on = false;
    onlyOne.lights[2].on = false;
    onlyOne.lights[1].on = true;
    cases.push_back({"light 1 alone", onlyOne});
    PixelExplanation none = perPixel();
    for (LabLightTerms& l : none.lights) {
        l.on = false;
    }
    cases.push_back({"no light", none});
    PixelExplanation beyond = perPixel();
    beyond.lights[2].attenuation = INFINITY;
    beyond.lights[2].highlight = -INFINITY;
    beyond.lights[2].specular[1] = NAN;
    beyond.sum[0] = INFINITY;
    beyond.sum[1] = NAN;
    cases.push_back({"beyond a float", beyond});
    for (const bool flat : {false, true}) {
        for (const int count : {2, 3}) {
            PixelExplanation v = perPixel();
            v.perVertex = true;
            v.flatShading = flat;
            v.vertexCount = count;
            const float colors[3][4] = {{1, 0, 0, 1}, {0, 0.5F, 0, 0.75F}, {0, 0, 0.25F, 1}};
            for (int k = 0; k < 3; ++k) {
                std::copy(colors[k], colors[k] + 4, v.vertexColors[k]);
            }
            v.rgb[0] = 12;
            cases.push_back({flat ? "flat per vertex" : "smooth per vertex", v});
        }
    }
    for (const Case& c : cases) {
        const std::string problems = explanation_text::problemsOfText(c.e);
        EXPECT_EQ(problems, "") << c.name << ":\n" << describeExplanation(c.e);
    }
}

// The checker of the words itself: given text with one fault of each kind,
// it finds it.
TEST(ExplanationText, TheCheckerFindsWordsThatDoNotMatchTheirNumbers) {
    const PixelExplanation e = perPixel();
    const std::string text = describeExplanation(e);
    auto replaced = [&text](const std::string& from, const std::string& to) {
        std::string wrong = text;
        const size_t at = wrong.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? wrong : wrong.replace(at, from.size(), to);
    };
    PixelExplanation off = e;
    off.lights[2].on = false;
    const struct {
        const char* fault;
        const PixelExplanation& e;
        std::string text;
    } faults[] = {
        {"a light named by another number", e, replaced("GL_LIGHT2:", "GL_LIGHT1:")},
        {"the clamp not said", e, replaced(", clamped to 0 to 1: rgb", ": rgb")},
        {"a light that is off listed", off, text},
        {"printf's inf", e, replaced("(1.25,", "(inf,")},
    };
    for (const auto& f : faults) {
        EXPECT_FALSE(explanation_text::Checker(f.e).problemsOf(f.text).empty()) << f.fault << ":\n"
                                                                                << f.text;
    }
}

// Beyond a float: the words say so, and the colour is three levels 0 to
// 255 whatever the sum is, as the page's data-rgb takes it.
TEST(ExplanationText, BeyondAFloatSaysSoAndTheColourIsThreeLevels) {
    PixelExplanation e = perPixel();
    e.lights[0].attenuation = INFINITY;
    e.lights[0].specular[2] = NAN;
    e.sum[0] = INFINITY;
    e.sum[1] = NAN;
    e.sum[2] = -INFINITY;
    for (int c = 0; c < 3; ++c) {
        e.rgb[c] = levelOf(e.sum[c]);
    }
    EXPECT_EQ(e.rgb[0], 255);
    EXPECT_EQ(e.rgb[1], 0);
    EXPECT_EQ(e.rgb[2], 0);
    const std::string text = describeExplanation(e);
    EXPECT_NE(text.find("attenuation infinite"), std::string::npos) << text;
    EXPECT_NE(text.find("not a number"), std::string::npos) << text;
    EXPECT_NE(text.find("minus infinite"), std::string::npos) << text;
    // printf's own words for them are not the page's.
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\b(inf|nan)\b)", std::regex::icase)))
        << text;
    // Whatever a renderer left in rgb, the JSON gives three levels.
    e.rgb[0] = -2147483647 - 1;
    e.rgb[1] = 300;
    const std::string json = explanationAsJson(e);
    EXPECT_NE(json.find("\"rgb\":\"0,255,0\""), std::string::npos) << json;
}

TEST(ExplanationText, WithoutAFloatTargetSaysSoWhatever) {
    PixelExplanation e = perVertex(LabHit::cap, false, 3);
    e.noFloatTarget = true;
    const std::string text = describeExplanation(e);
    EXPECT_NE(text.find("EXT_color_buffer_float"), std::string::npos) << text;
    EXPECT_EQ(text.find("corner"), std::string::npos) << text;
}

TEST(ExplanationJson, StringsEscapeQuotesBackslashesAndControlCharacters) {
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

TEST(ExplanationJson, CarriesTheObjectTheColourAndTheTextEscaped) {
    PixelExplanation background{};
    EXPECT_EQ(explanationAsJson(background),
              "{\"object\":\"\",\"rgb\":\"0,0,0\",\"text\":\"The background: nothing is drawn "
              "here, and the clear colour is black.\\n\"}");

    const PixelExplanation e = perVertex(LabHit::figure, false, 3);
    const std::string json = explanationAsJson(e);
    std::string escaped;
    for (const char c : describeExplanation(e)) {
        escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    EXPECT_EQ(json, "{\"object\":\"figure\",\"rgb\":\"12,34,56\",\"text\":\"" + escaped + "\"}");
}

}  // namespace

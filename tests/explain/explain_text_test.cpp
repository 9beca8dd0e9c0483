// The explanation in words and as the page's JSON, without a window: what
// the text says per vertex, flat or smooth, on a triangle or an edge, and
// when no float target can be had; and that the JSON carries the text, its
// line breaks escaped, with the object and the colour beside it.
#include "lab/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lab/text.h"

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

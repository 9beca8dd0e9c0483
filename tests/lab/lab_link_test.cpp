// The lab's link as text: what it writes for a state, what it reads back,
// and what it does with links that are wrong. No window, no GL.
#include "lab/link.h"
#include "lab/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(LabLink, TheStartIsTheEmptyLink) {
    EXPECT_EQ(writeLabLink(labStart()), "");
    for (const char* empty : {"", "#", "&", "#&&"}) {
        const LabLinkReading reading = readLabLink(empty);
        EXPECT_TRUE(reading.problems.empty()) << '"' << empty << '"';
        EXPECT_TRUE(reading.state == labStart()) << '"' << empty << '"';
    }
}

TEST(LabLink, ReadsTheIssuesExample) {
    const LabLinkReading reading =
        readLabLink("#wireframeMode=0&GL_LIGHT1.GL_DIFFUSE=0.1,0.2,1,1&GL_LIGHT_MODEL_TWO_SIDE=1");
    ASSERT_TRUE(reading.problems.empty()) << describeLinkProblems(reading.problems);
    LabState expected = labStart();
    expected.switches.wireframeMode = 0;
    const float diffuse[4] = {0.1F, 0.2F, 1.0F, 1.0F};
    for (int k = 0; k < 4; ++k) {
        expected.lights[1].diffuse[k] = diffuse[k];
    }
    expected.lightModel.twoSide = true;
    EXPECT_TRUE(reading.state == expected);
    // The light's ambient is its own: the diffuse changed alone.
    EXPECT_EQ(reading.state.lights[1].ambient[0], 1.0F);
}

// Links as the program writes them: read without a problem, they write
// back to the very same text.
TEST(LabLink, GoodLinksComeBackAsWritten) {
    const char* const links[] = {
        "wireframeMode=0&cullBackFaces=1&smoothShading=0&capResolution=512&azimuth=-180&"
        "elevation=80&moveRate=0.1&lightOn=0,1,0&perPixel=1&lightsBeforeView=1&embed=1",
        "capResolution=3&azimuth=180&elevation=-80&moveRate=10",
        "GL_LIGHT0.GL_POSITION=0,-3,0,1&GL_LIGHT0.GL_SPOT_DIRECTION=0,1,0&"
        "GL_LIGHT0.GL_SPOT_EXPONENT=128&GL_LIGHT0.GL_SPOT_CUTOFF=0",
        "GL_LIGHT2.GL_SPOT_CUTOFF=90&GL_LIGHT2.GL_CONSTANT_ATTENUATION=0&"
        "GL_LIGHT2.GL_LINEAR_ATTENUATION=0.25&GL_LIGHT2.GL_QUADRATIC_ATTENUATION=1e-7",
        "GL_LIGHT1.GL_AMBIENT=-1,2.5,3e38,0&GL_LIGHT1.GL_SPECULAR=0,0,0,0",
        "GL_LIGHT_MODEL_AMBIENT=0,0,0,1&GL_LIGHT_MODEL_LOCAL_VIEWER=1&GL_LIGHT_MODEL_TWO_SIDE=1&"
        "GL_NORMALIZE=0",
        "floor.GL_AMBIENT=0,0,0,1&cone.GL_DIFFUSE=0.33333334,0.1,0.1,1&cap.GL_SPECULAR=0,0,0,1&"
        "cap.GL_SHININESS=0&figure.GL_EMISSION=0.5,0.5,0,1&figure.GL_SHININESS=128",
        // Directional lights, one of them turned positional again.
        "directionalLights=1&GL_LIGHT1.GL_POSITION=0,5,0,1",
        // Positional lights, one of them directional.
        "GL_LIGHT2.GL_POSITION=5,5,0,0",
    };
    for (const char* link : links) {
        const LabLinkReading reading = readLabLink(link);
        EXPECT_TRUE(reading.problems.empty())
            << link << ": " << describeLinkProblems(reading.problems);
        EXPECT_EQ(writeLabLink(reading.state), link);
    }
}

// Every value changed, to values a float holds only approximately in
// decimal: written and read back, the state is the same to the bit.
TEST(LabLink, EveryValueSurvivesTheRoundTrip) {
    LabState state = labStart();
    float next = 0.1F;
    auto change = [&next](float& value) {
        value = next;
        next = next * 1.37F + 0.013F;
        if (next > 100) {
            next = next / 997.0F;
        }
    };
    for (LabLight& light : state.lights) {
        for (float* values : {light.ambient, light.diffuse, light.specular}) {
            for (int k = 0; k < 4; ++k) {
                change(values[k]);
            }
        }
        for (int k = 0; k < 3; ++k) {
            change(light.position[k]);
            change(light.spotDirection[k]);
        }
        light.position[3] = 0;
        change(light.spotExponent);
        change(light.spotCutoff);
        light.spotCutoff = light.spotCutoff > 90 ? 90 : light.spotCutoff;
        change(light.constantAttenuation);
        change(light.linearAttenuation);
        change(light.quadraticAttenuation);
    }
    for (LabMaterial& material : state.materials) {
        for (float* values :
             {material.ambient, material.diffuse, material.specular, material.emission}) {
            for (int k = 0; k < 4; ++k) {
                change(values[k]);
            }
        }
        change(material.shininess);
    }
    for (int k = 0; k < 4; ++k) {
        change(state.lightModel.ambient[k]);
    }
    state.switches.azimuth = -123.456F;
    state.switches.elevation = 1e-30F;
    state.switches.moveRate = 0.1F * 1.5F * 1.5F;
    state.switches.capResolution = 77;

    const std::string link = writeLabLink(state);
    const LabLinkReading reading = readLabLink(link);
    EXPECT_TRUE(reading.problems.empty()) << describeLinkProblems(reading.problems);
    EXPECT_TRUE(reading.state == state) << link;
}

TEST(LabLink, ShortestDecimalsReadBackAsTheSameFloat) {
    const struct {
        float value;
        const char* written;
    } cases[] = {
        {0.2F, "0.2"},   {90, "90"},        {-0.5F, "-0.5"},
        {1e-7F, "1e-7"}, {1e7F, "1e7"},     {123456792, "123456792"},
        {3e38F, "3e38"}, {0.1F * 3, "0.3"}, {1.0F / 3, "0.33333334"},
        {-0.0F, "-0"},   {100, "100"},      {1e-30F, "1e-30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortestDecimal(c.value), c.written);
    }
}

// Items that are wrong, each in a link with good items around it: the
// good ones apply, the wrong one keeps its start value and is named as
// written, with why.
struct BadItem {
    const char* item;
    const char* why;  // a part of what the reader says
};

const BadItem badItems[] = {
    {"wireframe=0", "no such name"},
    {"gl_light1.GL_DIFFUSE=1,1,1,1", "no such name"},  // names are as GL writes them
    {"GL_LIGHT3.GL_DIFFUSE=1,1,1,1", "no such light"},
    {"GL_LIGHT10.GL_SPOT_CUTOFF=45", "no such light"},
    {"floor.GL_SHININES=5", "no such name"},
    {"GL_LIGHT1.GL_DIFFUSE=1,1,1", "takes 4 values, not 3"},
    {"GL_LIGHT1.GL_SPOT_DIRECTION=0,-1,0,0", "takes 3 values, not 4"},
    {"lightOn=1,0", "takes 3 values, not 2"},
    {"GL_NORMALIZE=", "\"\" is not a number"},
    {"GL_LIGHT0.GL_SPOT_EXPONENT=ten", "is not a number"},
    {"cap.GL_DIFFUSE=1,x,1,1", "\"x\" is not a number"},
    {"cap.GL_DIFFUSE=1,,1,1", "\"\" is not a number"},
    {"azimuth=inf", "is not a number"},
    {"azimuth=nan", "is not a number"},
    {"elevation=0x10", "is not a number"},
    {"elevation=+5", "is not a number"},
    {"elevation= 5", "is not a number"},
    {"elevation=.", "is not a number"},
    {"elevation=1e", "is not a number"},
    {"cone.GL_EMISSION=1e39,0,0,1", "too large for a float"},
    {"figure.GL_AMBIENT=0.10000000000000000000000000000000000000000001,0,0,1", "not a number"},
    {"GL_LIGHT0.GL_SPOT_CUTOFF=120", "out of range: 0 to 90, or 180"},
    {"GL_LIGHT0.GL_SPOT_CUTOFF=-1", "out of range: 0 to 90, or 180"},
    {"GL_LIGHT0.GL_SPOT_CUTOFF=90.5", "out of range: 0 to 90, or 180"},
    {"GL_LIGHT2.GL_SPOT_EXPONENT=129", "out of range: 0 to 128"},
    {"cap.GL_SHININESS=-0.5", "out of range: 0 to 128"},
    {"GL_LIGHT1.GL_LINEAR_ATTENUATION=-0.1", "out of range: 0 or more"},
    {"GL_LIGHT1.GL_SPOT_DIRECTION=0,0,0", "not all zero"},
    {"GL_LIGHT1.GL_POSITION=0,5,0,0.5", "w is 0 (directional) or 1 (positional)"},
    {"capResolution=2", "from 3 to 512"},
    {"capResolution=513", "from 3 to 512"},
    {"capResolution=99999999999999999999", "from 3 to 512"},
    {"capResolution=6.5", "not a whole number"},
    {"wireframeMode=2", "0 or 1"},
    {"smoothShading=-1", "0 or 1"},
    {"moveRate=0.09", "0.1 to 10"},
    {"moveRate=10.01", "0.1 to 10"},
    {"elevation=81", "-80 to 80"},
    {"azimuth=-180.5", "-180 to 180"},
    {"GL_LIGHT_MODEL_TWO_SIDE", "not NAME=VALUES"},
    {"=1", "no such name"},
    // The page opens the lessons of its list itself: one that reaches the
    // reader is none of them.
    {"lesson=no_such_lesson", "no such lesson"},
    {"lesson=", "no such lesson"},
    {"lessons=start", "no such name"},
};

TEST(LabLink, ABadItemKeepsItsStartValueAndIsNamedAsWritten) {
    for (const BadItem& bad : badItems) {
        const std::string link = std::string("wireframeMode=0&") + bad.item + "&cap.GL_SHININESS=7";
        const LabLinkReading reading = readLabLink(link);
        ASSERT_EQ(reading.problems.size(), 1U) << link;
        EXPECT_EQ(reading.problems[0].item, bad.item);
        EXPECT_NE(reading.problems[0].why.find(bad.why), std::string::npos)
            << bad.item << ": " << reading.problems[0].why;
        EXPECT_EQ(writeLabLink(reading.state), "wireframeMode=0&cap.GL_SHININESS=7")
            << bad.item << " changed the state";
        EXPECT_NE(describeLinkProblems(reading.problems).find(bad.item), std::string::npos);
    }
}

TEST(LabLink, TheAlertNamesEveryBadItem) {
    const LabLinkReading reading = readLabLink(
        "GL_LIGHT0.GL_SPOT_CUTOFF=120&GL_LIGHT3.GL_DIFFUSE=1,1,1,1&GL_NORMALIZE=0&cone.GL_DIFFUSE="
        "1");
    ASSERT_EQ(reading.problems.size(), 3U);
    const std::string alert = describeLinkProblems(reading.problems);
    for (const char* item :
         {"GL_LIGHT0.GL_SPOT_CUTOFF=120", "GL_LIGHT3.GL_DIFFUSE=1,1,1,1", "cone.GL_DIFFUSE=1"}) {
        EXPECT_NE(alert.find(item), std::string::npos) << alert;
    }
    EXPECT_FALSE(reading.state.normalize);
    EXPECT_EQ(describeLinkProblems({}), "");
}

// A link read twice with the same name takes the last; the positions'
// w wins over directionalLights before or after it.
TEST(LabLink, WhichItemWins) {
    EXPECT_EQ(readLabLink("cap.GL_SHININESS=5&cap.GL_SHININESS=6").state.materials[2].shininess,
              6.0F);
    for (const char* link : {"GL_LIGHT0.GL_POSITION=-5,5,0,1&directionalLights=1",
                             "directionalLights=1&GL_LIGHT0.GL_POSITION=-5,5,0,1"}) {
        const LabState state = readLabLink(link).state;
        EXPECT_TRUE(state.switches.directionalLights) << link;
        EXPECT_EQ(state.lights[0].position[3], 1.0F) << link;
        EXPECT_EQ(state.lights[1].position[3], 0.0F) << link;
        EXPECT_EQ(state.lights[2].position[3], 0.0F) << link;
        EXPECT_EQ(writeLabLink(state), "directionalLights=1&GL_LIGHT0.GL_POSITION=-5,5,0,1");
    }
}

// The link is outside input: a huge one is read only so far, the item the
// limit cuts is not taken, and nothing else happens.
TEST(LabLink, AnOverlongLinkIsReadOnlyUpToItsLimit) {
    std::string link = "wireframeMode=0";
    while (link.size() < maxLabLinkLength - 10) {
        link += "&cap.GL_SHININESS=7";
    }
    link += "&capResolution=12";  // across the limit
    link += std::string(1000000, '9');
    const LabLinkReading reading = readLabLink(link);
    ASSERT_EQ(reading.problems.size(), 1U);
    EXPECT_NE(reading.problems[0].why.find("longer than 8192"), std::string::npos);
    EXPECT_LT(reading.problems[0].item.size(), 100U);
    EXPECT_EQ(writeLabLink(reading.state), "wireframeMode=0&cap.GL_SHININESS=7");
}

// Links a careless editor, a mangled copy or a hostile page make: random
// bytes and good links cut and spliced at random. Each reads without a
// crash (the sanitizer build watches), every problem names an item that is
// in the link, and what it reads writes a link that reads back the same.
TEST(LabLink, AnyLinkReadsToAStateThatWritesBackTheSame) {
    std::mt19937 random(20261222);
    const std::string good =
        "wireframeMode=0&GL_LIGHT1.GL_DIFFUSE=0.1,0.2,1,1&GL_LIGHT_MODEL_TWO_SIDE=1&"
        "capResolution=12&GL_LIGHT0.GL_SPOT_CUTOFF=45&cap.GL_SHININESS=7&directionalLights=1&"
        "GL_LIGHT2.GL_POSITION=5,5,0,1&lightOn=1,0,1&azimuth=-12.5";
    std::string alphabet = "=&,.-+e0123456789GL_IGHTxyz#% \xff";
    alphabet += '\0';
    for (int round = 0; round < 2000; ++round) {
        std::string link;
        if (round % 2 == 0) {
            std::uniform_int_distribution<int> length(0, 200), pick(0, alphabet.size() - 1);
            for (int k = length(random); k > 0; --k) {
                link += alphabet[pick(random)];
            }
        } else {
            std::uniform_int_distribution<size_t> cut(0, good.size());
            const size_t a = cut(random), b = cut(random), c = cut(random);
            link = good.substr(0, std::min(a, b)) + good.substr(c) + good.substr(std::max(a, b));
        }
        const LabLinkReading reading = readLabLink(link);
        for (const LabLinkProblem& problem : reading.problems) {
            EXPECT_NE(link.find(problem.item), std::string::npos) << link;
        }
        const std::string written = writeLabLink(reading.state);
        const LabLinkReading again = readLabLink(written);
        EXPECT_TRUE(again.problems.empty()) << link << " wrote " << written;
        EXPECT_TRUE(again.state == reading.state) << link << " wrote " << written;
    }
}

// Links as the address holds them, escaped: split on '&' first, then each
// item unescaped and read as typed. A control character, escaped or not,
// makes its item bad and ends nothing; an escaped '&' is its value's.
TEST(LabLinkEscaped, ItemsAreSplitBeforeTheyAreUnescaped) {
    const struct {
        std::string link;
        const char* written;              // what the state then writes
        std::vector<std::string> items;   // the problems' items, as typed
        std::vector<std::string> alerts;  // parts of the alert
    } cases[] = {
        {"#wireframeMode=0%00&capResolution=20&bogus=1",
         "capResolution=20",
         {std::string("wireframeMode=0\0", 16), "bogus=1"},
         {"wireframeMode=0%00 (holds the control character %00)", "bogus=1 (no such name)"}},
        {"GL_NORMALIZE=0%261&cap.GL_SHININESS=7",
         "cap.GL_SHININESS=7",
         {"GL_NORMALIZE=0&1"},
         {"GL_NORMALIZE=0&1 (\"0&1\" is not a number)"}},
        {"wireframeMode=0%26capResolution=20",
         "",
         {"wireframeMode=0&capResolution=20"},
         {"\"0&capResolution=20\" is not a number"}},
        // Escapes anywhere else are what they stand for.
        {"cap.GL_SHININESS=%37&elevation=%205&c%C3%A9=1&capResolution=1%2C2",
         "cap.GL_SHININESS=7",
         {"elevation= 5", "c\xc3\xa9=1", "capResolution=1,2"},
         {"elevation= 5 (\"", "c\xc3\xa9=1 (no such name)", "takes 1 value, not 2"}},
        // A '%' that starts no escape, or escapes that are no UTF-8: the
        // item as it stands.
        {"GL_NORMALIZE=%&%FF=1&wireframeMode=0%2",
         "",
         {"GL_NORMALIZE=%", "%FF=1", "wireframeMode=0%2"},
         {"GL_NORMALIZE=% (", "%FF=1 (no such name)"}},
        // The escapes of a control character of C1's, and of DEL.
        {"elevation=5%C2%85&azimuth=%7F1&GL_NORMALIZE=0",
         "GL_NORMALIZE=0",
         {"elevation=5\xc2\x85",
          "azimuth=\x7f"
          "1"},
         {"elevation=5%C2%85 (holds the control character %C2%85)", "azimuth=%7F1"}},
    };
    for (const auto& c : cases) {
        const LabLinkReading reading = readEscapedLabLink(c.link);
        EXPECT_EQ(writeLabLink(reading.state), c.written) << c.link;
        std::vector<std::string> items;
        for (const LabLinkProblem& problem : reading.problems) {
            items.push_back(problem.item);
        }
        EXPECT_EQ(items, c.items) << c.link;
        const std::string alert = describeLinkProblems(reading.problems);
        for (const std::string& part : c.alerts) {
            EXPECT_NE(alert.find(part), std::string::npos) << c.link << ": " << alert;
        }
        for (const char byte : alert) {
            EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20) << c.link << ": " << alert;
        }
    }
}

// As typed, every control character makes its item bad, anywhere in the
// item, and the items after it still apply.
TEST(LabLinkEscaped, AControlCharacterAsTypedMakesItsItemBad) {
    for (const std::string& control :
         {std::string(1, '\0'), std::string("\x01"), std::string("\t"), std::string("\n"),
          std::string("\r"), std::string("\x1f"), std::string("\x7f"), std::string("\xc2\x80"),
          std::string("\xc2\x9f")}) {
        for (const std::string& item :
             {"elevation=5" + control, control + "elevation=5", "elev" + control + "ation=5"}) {
            const LabLinkReading reading =
                readLabLink("wireframeMode=0&" + item + "&cap.GL_SHININESS=7");
            ASSERT_EQ(reading.problems.size(), 1U) << describeLinkProblems(reading.problems);
            EXPECT_EQ(reading.problems[0].item, item);
            EXPECT_NE(reading.problems[0].why.find("control character"), std::string::npos);
            EXPECT_EQ(writeLabLink(reading.state), "wireframeMode=0&cap.GL_SHININESS=7");
        }
    }
    // U+00A0, just past C1's, is no control character: only not a number.
    EXPECT_EQ(readLabLink("elevation=5\xc2\xa0").problems.at(0).why,
              "\"5\xc2\xa0\" is not a number");
}

// The limit counts characters, not bytes, and every cut falls between
// characters: the item named, the value quoted, the item cut by the limit.
TEST(LabLinkEscaped, LengthsAndCutsCountCharacters) {
    const std::string e = "\xc3\xa9";  // é, two bytes
    auto repeated = [](const std::string& text, size_t times) {
        std::string all;
        for (size_t k = 0; k < times; ++k) {
            all += text;
        }
        return all;
    };
    // 8192 characters, in 16,367 bytes: all read.
    const std::string whole = "wireframeMode=0&" + repeated(e, maxLabLinkLength - 16 - 2) + "=1";
    const LabLinkReading read = readLabLink(whole);
    ASSERT_EQ(read.problems.size(), 1U);
    EXPECT_EQ(read.problems[0].why, "no such name");
    EXPECT_EQ(writeLabLink(read.state), "wireframeMode=0");
    // Named in the alert as its first 80 characters, whole ones.
    const std::string alert = describeLinkProblems(read.problems);
    EXPECT_NE(alert.find(": " + repeated(e, 80) + "\u2026 (no such name)"), std::string::npos)
        << alert;
    // Escaped, the same: "%C3%A9" is one character.
    EXPECT_EQ(
        readEscapedLabLink("wireframeMode=0&" + repeated("%C3%A9", maxLabLinkLength - 18) + "=1")
            .problems.at(0)
            .why,
        "no such name");

    // One character more: the item across the limit is not read, and is
    // named by its first 40 characters.
    const LabLinkReading cut = readLabLink(whole + "&x");
    ASSERT_EQ(cut.problems.size(), 2U) << describeLinkProblems(cut.problems);
    EXPECT_EQ(cut.problems[0].item, "x");
    EXPECT_NE(cut.problems[0].why.find("longer than 8192 characters"), std::string::npos);
    EXPECT_EQ(cut.problems[1].why, "no such name");
    const LabLinkReading cutInItem =
        readLabLink("wireframeMode=0&" + repeated(e, maxLabLinkLength) + "=1");
    ASSERT_EQ(cutInItem.problems.size(), 1U);
    EXPECT_EQ(cutInItem.problems[0].item, repeated(e, 40) + "\u2026");

    // A long value is quoted by its first 24 characters.
    const std::string value = "1" + repeated(e, 50);
    const LabLinkProblem problem = readLabLink("elevation=" + value).problems.at(0);
    EXPECT_EQ(problem.why, "\"1" + repeated(e, 23) + "\u2026\" is not a number");
}

// However many items are bad, the alert names the first few, then says
// how many more there were.
TEST(LabLinkEscaped, TheAlertNamesAFewAndCountsTheRest) {
    const struct {
        size_t bad;
        size_t named;
        const char* more;  // how the alert ends
    } cases[] = {
        {1, 1, "(not NAME=VALUES)."},
        {maxNamedLinkProblems, maxNamedLinkProblems, "(not NAME=VALUES)."},
        {maxNamedLinkProblems + 1, maxNamedLinkProblems, "(not NAME=VALUES); and 1 more."},
        {3000, maxNamedLinkProblems, "(not NAME=VALUES); and 2980 more."},
    };
    for (const auto& c : cases) {
        std::string link = "wireframeMode=0";
        for (size_t k = 0; k < c.bad; ++k) {
            link += "&x";
        }
        const LabLinkReading reading = readLabLink(link);
        ASSERT_EQ(reading.problems.size(), c.bad);
        EXPECT_EQ(writeLabLink(reading.state), "wireframeMode=0");
        const std::string alert = describeLinkProblems(reading.problems);
        size_t named = 0;
        for (size_t at = alert.find("(not NAME=VALUES)"); at != std::string::npos;
             at = alert.find("(not NAME=VALUES)", at + 1)) {
            ++named;
        }
        EXPECT_EQ(named, c.named) << c.bad;
        EXPECT_EQ(alert.substr(alert.size() - strlen(c.more)), c.more) << c.bad;
        EXPECT_LT(alert.size(), 2000U) << c.bad;
    }
}

// The link's own text in the alert is in pieces of its own, for the page
// to isolate: an item, a value the why quotes, and nothing of the program's.
TEST(LabLinkEscaped, TheAlertKeepsTheLinksTextInPiecesOfItsOwn) {
    const std::string rlo = "\xe2\x80\xae";  // U+202E, right-to-left override
    const LabLinkReading reading =
        readLabLink(rlo + "abc=1&azimuth=" + rlo + "5&GL_LIGHT1.GL_SPOT_DIRECTION=0,0,0");
    std::vector<std::string> fromLink;
    std::string words;
    for (const LinkAlertPiece& piece : linkAlert(reading.problems)) {
        (piece.fromLink ? fromLink.emplace_back() : words) += piece.text;
    }
    EXPECT_EQ(fromLink,
              (std::vector<std::string>{rlo + "abc=1", "azimuth=" + rlo + "5", "\"" + rlo + "5\"",
                                        "GL_LIGHT1.GL_SPOT_DIRECTION=0,0,0"}));
    EXPECT_EQ(words,
              "Part of the link was not understood; these settings keep their start values:  (no "
              "such name);  ( is not a number);  (out of range: a direction, not all zero).");
    EXPECT_TRUE(linkAlert({}).empty());
}

// A value typed in the panel and refused, in words for its field.
TEST(LabLinkEscaped, ARefusedValueInAFieldsWords) {
    const struct {
        const char* items;
        const char* said;
    } cases[] = {
        {"GL_LIGHT0.GL_SPOT_CUTOFF=120", "\"120\" is not taken: it must be 0 to 90, or 180."},
        {"cap.GL_SHININESS=-1", "\"-1\" is not taken: it must be 0 to 128."},
        {"capResolution=6.5", "\"6.5\" is not taken: it must be a whole number from 3 to 512."},
        {"capResolution=",
         "An empty value is not taken: it must be a whole number from 3 to 512."},
        {"GL_LIGHT1.GL_DIFFUSE=1,x,1,1", "\"x\" is not taken: it must be a number."},
        {"GL_LIGHT1.GL_SPOT_DIRECTION=0,0,0", "Not taken: it must be a direction, not all zero."},
    };
    for (const auto& c : cases) {
        const LabLinkReading reading = readLabLinkOnto(labStart(), c.items);
        ASSERT_EQ(reading.problems.size(), 1U) << c.items;
        EXPECT_EQ(describeRefusedValue(reading.problems[0]), c.said);
    }
}

}  // namespace

namespace {

// The page's controls change the current state, not the start: the items
// of a link applied on top of what is there.
TEST(LabLinkOnto, OntoTheStartItReadsAsALink) {
    std::vector<std::string> links = {
        "wireframeMode=0&GL_LIGHT1.GL_DIFFUSE=0.1,0.2,1,1&GL_LIGHT_MODEL_TWO_SIDE=1",
        "directionalLights=1&GL_LIGHT1.GL_POSITION=0,5,0,1",
        "GL_LIGHT1.GL_POSITION=0,5,0,1&directionalLights=1&elevation=81",
    };
    for (const BadItem& bad : badItems) {
        links.push_back(std::string("cap.GL_SHININESS=7&") + bad.item);
    }
    for (const std::string& link : links) {
        const LabLinkReading read = readLabLink(link);
        const LabLinkReading onto = readLabLinkOnto(labStart(), link);
        EXPECT_TRUE(onto.state == read.state) << link;
        EXPECT_EQ(describeLinkProblems(onto.problems), describeLinkProblems(read.problems));
    }
}

TEST(LabLinkOnto, ItemsChangeOnlyWhatTheyName) {
    // A base a learner made: a light moved, a spot's cutoff, a shininess.
    const LabState base =
        readLabLink("GL_LIGHT0.GL_POSITION=-7,2,3,1&GL_LIGHT2.GL_SPOT_CUTOFF=45&cap.GL_SHININESS=7")
            .state;
    const struct {
        const char* items;
        const char* link;  // what the state then writes
    } cases[] = {
        {"", "GL_LIGHT0.GL_POSITION=-7,2,3,1&GL_LIGHT2.GL_SPOT_CUTOFF=45&cap.GL_SHININESS=7"},
        {"GL_NORMALIZE=0",
         "GL_LIGHT0.GL_POSITION=-7,2,3,1&GL_LIGHT2.GL_SPOT_CUTOFF=45&GL_NORMALIZE=0&"
         "cap.GL_SHININESS=7"},
        // Back to the start's value: gone from the link.
        {"cap.GL_SHININESS=90", "GL_LIGHT0.GL_POSITION=-7,2,3,1&GL_LIGHT2.GL_SPOT_CUTOFF=45"},
        // A bad item keeps the base's value, not the start's.
        {"GL_LIGHT2.GL_SPOT_CUTOFF=120",
         "GL_LIGHT0.GL_POSITION=-7,2,3,1&GL_LIGHT2.GL_SPOT_CUTOFF=45&cap.GL_SHININESS=7"},
        // Directional, as the `h` key turns them: the moved light keeps its
        // x, y and z; every w is 0.
        {"directionalLights=1",
         "directionalLights=1&GL_LIGHT0.GL_POSITION=-7,2,3,0&GL_LIGHT2.GL_SPOT_CUTOFF=45&"
         "cap.GL_SHININESS=7"},
        // A position of the same items still wins over it.
        {"GL_LIGHT1.GL_POSITION=0,5,0,1&directionalLights=1",
         "directionalLights=1&GL_LIGHT0.GL_POSITION=-7,2,3,0&GL_LIGHT1.GL_POSITION=0,5,0,1&"
         "GL_LIGHT2.GL_SPOT_CUTOFF=45&cap.GL_SHININESS=7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeLabLink(readLabLinkOnto(base, c.items).state), c.link) << c.items;
    }
    // Positional again: the w back to 1, x, y and z still the learner's.
    const LabState directional = readLabLinkOnto(base, "directionalLights=1").state;
    EXPECT_EQ(writeLabLink(readLabLinkOnto(directional, "directionalLights=0").state),
              writeLabLink(base));
}

const LabFieldDescription& described(const std::vector<LabFieldDescription>& fields,
                                     const std::string& name) {
    for (const LabFieldDescription& field : fields) {
        if (field.name == name) {
            return field;
        }
    }
    ADD_FAILURE() << "no field " << name;
    return fields.front();
}

std::string itemOf(const LabFieldDescription& field, const float* values) {
    std::string item = field.name + "=";
    for (int k = 0; k < field.count; ++k) {
        item += (k == 0 ? "" : ",") + shortestDecimal(values[k]);
    }
    return item;
}

// The page builds its controls from the description: every name it gives
// must be one the link reads, with as many values, and the start values
// and the state's values as the reader and the writer see them.
TEST(LabFields, EveryFieldIsALinkItemWithItsValues) {
    const std::string link =
        "wireframeMode=0&capResolution=12&lightOn=1,0,1&GL_LIGHT1.GL_DIFFUSE=0.1,0.2,1,1&"
        "GL_LIGHT2.GL_POSITION=5,5,0,0&GL_LIGHT_MODEL_TWO_SIDE=1&cap.GL_SHININESS=7";
    const LabState state = readLabLink(link).state;
    const std::vector<LabFieldDescription> fields = describeLabFields(state);
    // The switches, two flags and the page's embed, ten per light, the
    // light model and GL_NORMALIZE, five per object.
    EXPECT_EQ(fields.size(), 12U + 3 * 10 + 4 + 4 * 5);

    std::string fromValues;
    for (const LabFieldDescription& field : fields) {
        EXPECT_GE(field.count, 1);
        EXPECT_LE(field.count, 4);
        const std::string startItem = itemOf(field, field.start);
        const LabLinkReading start = readLabLink(startItem);
        EXPECT_TRUE(start.problems.empty()) << describeLinkProblems(start.problems);
        EXPECT_TRUE(start.state == labStart()) << startItem;
        // One value too many is wrong.
        LabFieldDescription longer = field;
        ++longer.count;
        const float extra[5] = {};
        EXPECT_EQ(readLabLink(itemOf(longer, extra)).problems.size(), 1U) << field.name;
        fromValues += (fromValues.empty() ? "" : "&") + itemOf(field, field.values);
    }
    // Every value as the description gives it: the same state again.
    const LabLinkReading again = readLabLink(fromValues);
    EXPECT_TRUE(again.problems.empty()) << describeLinkProblems(again.problems);
    EXPECT_TRUE(again.state == state) << fromValues;

    EXPECT_TRUE(described(fields, "GL_LIGHT1.GL_DIFFUSE").colour);
    EXPECT_TRUE(described(fields, "GL_LIGHT_MODEL_AMBIENT").colour);
    EXPECT_TRUE(described(fields, "figure.GL_EMISSION").colour);
    for (const char* name : {"GL_LIGHT1.GL_POSITION", "GL_LIGHT1.GL_SPOT_DIRECTION", "lightOn"}) {
        EXPECT_FALSE(described(fields, name).colour) << name;
    }
    EXPECT_TRUE(described(fields, "GL_LIGHT2.GL_POSITION").homogeneous);
    EXPECT_EQ(described(fields, "GL_LIGHT2.GL_POSITION").values[3], 0.0F);
    EXPECT_EQ(described(fields, "GL_LIGHT2.GL_POSITION").start[3], 1.0F);
    EXPECT_EQ(described(fields, "lightOn").kind, LabFieldKind::flag);
    EXPECT_EQ(described(fields, "capResolution").kind, LabFieldKind::integer);
    EXPECT_EQ(described(fields, "GL_LIGHT0.GL_SPOT_CUTOFF").range, "0 to 90, or 180");
}

// A control's min and max are where the reader stops taking values: the
// limit itself reads, the next float (or whole number) past it does not.
TEST(LabFields, MinAndMaxAreTheReadersLimits) {
    int limited = 0;
    for (const LabFieldDescription& field : describeLabFields(labStart())) {
        const struct {
            bool has;
            float limit;
            float beyond;
        } ends[] = {
            {field.hasMin, field.min,
             field.kind == LabFieldKind::number ? std::nextafter(field.min, -1e9F) : field.min - 1},
            {field.hasMax, field.max,
             field.kind == LabFieldKind::number ? std::nextafter(field.max, 1e9F) : field.max + 1},
        };
        for (const auto& end : ends) {
            if (!end.has) {
                continue;
            }
            ++limited;
            float values[4];
            for (int k = 0; k < field.count; ++k) {
                values[k] = end.limit;
            }
            EXPECT_TRUE(readLabLink(itemOf(field, values)).problems.empty())
                << itemOf(field, values);
            for (int k = 0; k < field.count; ++k) {
                values[k] = end.beyond;
            }
            EXPECT_EQ(readLabLink(itemOf(field, values)).problems.size(), 1U)
                << itemOf(field, values);
        }
    }
    // Every switch and flag, each spot's exponent and cutoff and each
    // shininess have both; the attenuations a lowest; the colours,
    // positions and spot directions neither.
    EXPECT_EQ(limited, 2 * (12 + 3 * 2 + 3 + 4) + 3 * 3);
}

// The panel's slider slides through values the reader takes: both its ends
// read, and it lies within the field's range.
TEST(LabFields, ASlidersEndsAreValuesTheReaderTakes) {
    for (const LabFieldDescription& field : describeLabFields(labStart())) {
        EXPECT_LT(field.sliderMin, field.sliderMax) << field.name;
        EXPECT_GT(field.sliderStep, 0.0F) << field.name;
        EXPECT_TRUE(!field.hasMin || field.sliderMin >= field.min) << field.name;
        EXPECT_TRUE(!field.hasMax || field.sliderMax <= field.max) << field.name;
        for (const float end : {field.sliderMin, field.sliderMax}) {
            float values[4];
            for (int k = 0; k < field.count; ++k) {
                values[k] = field.homogeneous && k == 3 ? 1 : end;
            }
            EXPECT_TRUE(readLabLink(itemOf(field, values)).problems.empty())
                << itemOf(field, values);
        }
    }
}

}  // namespace

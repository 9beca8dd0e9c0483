// The list of the program's named states, docs/states.txt: what its reader
// takes and refuses, and the keys that go from one state to another,
// pressed through the program's real handlers.
#include <GL/freeglut.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/render.h"
#include "scene/scene_state.h"
#include "support/scene_window.h"
#include "support/states.h"

namespace {

// A list of one line, in a file of its own.
class OneLineList : public ::testing::Test {
  protected:
    void TearDown() override { unlink(path.c_str()); }

    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // readStates opens the same path. Each call overwrites the list of the one before. A newline
    // inside the line makes a longer list.
    bool read(const std::string& line, std::vector<State>& states, std::string& why) {
        std::ofstream(path) << "# a comment\n\n" << line << "\n";
        return readStates(path, states, why);
    }

    // One name serves every test of the fixture, so TearDown removes the file before the next test
    // writes its own.
    std::string path = ::testing::TempDir() + "states_test_list.txt";
};

TEST_F(OneLineList, TakesKeysRepeatsAndFieldsItDoesNotKnow) {
    std::vector<State> states;
    std::string why;
    // One line holds the cases that could be confused: Left*3 becomes three Lefts, but a lone * is
    // itself a key; the # inside lab=#w=1 belongs to the value, while the # after a space starts a
    // comment. The lab field is split at its first =, leaving #w=1.
    ASSERT_TRUE(read("tall_1 w Left*3 * size=300x500 lab=#w=1  # said after", states, why)) << why;
    ASSERT_EQ(states.size(), 1U);
    const State& state = states[0];
    EXPECT_EQ(state.name, "tall_1");
    EXPECT_EQ(state.keys, (std::vector<std::string>{"w", "Left", "Left", "Left", "*"}));
    EXPECT_EQ(state.width, 300);
    EXPECT_EQ(state.height, 500);
    EXPECT_EQ(state.fields.at("lab"), "#w=1");  // a later field rides along unread
}

TEST_F(OneLineList, RefusesWhatIsNoStateAndSaysWhereAndWhy) {
    // Each reason is only a fragment to be found in the whole message. The last row carries a
    // newline, so that its second start repeats a name from the line above.
    const struct {
        const char* line;
        const char* why;
    } refused[] = {
        {"Start w", "\"Start\" is not a name"},
        {"turned Lfet", "\"Lfet\" is not a key name"},
        {"turned Escape", "\"Escape\" is not a key name"},
        {"turned Left*0", "\"Left*0\" does not say how many times"},
        {"turned Left*", "\"Left*\" does not say how many times"},
        {"turned Left*2x", "\"Left*2x\" does not say how many times"},
        {"tall size=300", "\"size=300\" is not size=WxH"},
        {"tall size=0x500", "\"size=0x500\" is not size=WxH"},
        {"tall size=300x500x2", "\"size=300x500x2\" is not size=WxH"},
        {"tall size=3x5 size=3x5", "its field is there twice"},
        {"tall =3", "\"=3\" is not a field"},
        {"start\nstart w", "start is there twice"},
    };
    for (const auto& line : refused) {
        std::vector<State> states;
        std::string why;
        EXPECT_FALSE(read(line.line, states, why)) << line.line;
        EXPECT_NE(why.find(line.why), std::string::npos) << line.line << ": " << why;
        EXPECT_NE(why.find(path + ":"), std::string::npos) << "no line number: " << why;
    }
}

TEST(StateList, ReadsAndAnUnknownNameFailsTheTestThatAsks) {
    ASSERT_FALSE(allStates().empty()) << "docs/states.txt did not read (its reason is above)";
    // The macro catches the failure that stateNamed reports and passes only if there is exactly
    // one, nonfatal and with this text.
    EXPECT_NONFATAL_FAILURE(stateNamed("no_such_state"), "no state named \"no_such_state\"");
}

// The keys from one state to another, as counting says them, or none
// where counting cannot say.
TEST(KeysFromTo, CountToggleParityAndNetTurnsAndRefuseWhatCountsCannotSay) {
    // Toggles count by parity: w twice cancels and c is on both sides, which leaves s. Turns count
    // by their net: two Lefts to one Right takes three Rights, and one Up to one Down takes two
    // Downs. Three m bring the cap from 6 to 3 and one M means 7, hence four M. At 3 degrees a
    // press, 26 Ups reach 78, but 27 would pass the limit of 80, where presses no longer add up.
    const struct {
        std::vector<std::string> from, to;
        bool counts;
        std::vector<std::string> keys;
    } cases[] = {
        {{"w", "w", "c"}, {"c", "s"}, true, {"s"}},
        {{"Left", "Left", "Up"},
         {"Right", "Down"},
         true,
         {"Right", "Right", "Right", "Down", "Down"}},
        {{"m", "m", "m"}, {"M"}, true, {"M", "M", "M", "M"}},
        {{"x", "F1"}, {}, true, {}},  // keys that change nothing
        {{"R"}, {"w"}, false, {}},
        {{}, {"r", "Left"}, false, {}},
        {{}, std::vector<std::string>(26, "Up"), true, std::vector<std::string>(26, "Up")},
        {{}, std::vector<std::string>(27, "Down"), false, {}},  // the view stops tilting
        {{"m", "m", "m", "m"}, {}, false, {}},                  // the cap stops at 3
    };
    for (const auto& one : cases) {
        State from;
        from.keys = one.from;
        State to;
        to.keys = one.to;
        std::vector<std::string> keys;
        EXPECT_EQ(keysFromTo(from, to, keys), one.counts) << ::testing::PrintToString(one.to);
        // After a refusal, what is left in keys is not checked.
        if (one.counts) {
            EXPECT_EQ(keys, one.keys) << ::testing::PrintToString(one.to);
        }
    }
    State tall;
    tall.width = 300;
    tall.height = 500;
    std::vector<std::string> keys;
    EXPECT_FALSE(keysFromTo(State(), tall, keys)) << "keys cannot set a size";
}

// What the keys can change, in words.
std::string keyedSettings() {
    std::ostringstream settings;
    // The angles and the rate are written with the stream's default six significant digits, so
    // scenes compare equal when they agree that far.
    settings << "azimuth " << scene.azimuth << ", elevation " << scene.elevation << ", rate "
             << scene.moveRate << ", cap " << scene.capResolution << ", wireframe "
             << scene.wireframeMode << ", culling " << scene.cullBackFaces << ", smooth "
             << scene.smoothShading << ", directional " << scene.directionalLights << ", lights "
             << scene.lightOn[0] << scene.lightOn[1] << scene.lightOn[2];
    return settings.str();
}

class StatesPressed : public SceneWindowTest {};

// Every state of the list from every other, through the real handlers:
// the keys that differ must leave the scene as the state's own keys do.
TEST_F(StatesPressed, FromEachStateTheKeysThatDifferReachEveryOther) {
    const SceneState start = scene;
    int pairs = 0;
    for (const State& to : allStates()) {
        scene = start;
        pressState(to, handleKey, handleSpecialKey, handleResize);
        const std::string expected = keyedSettings();
        for (const State& from : allStates()) {
            std::vector<std::string> keys;
            // Pairs that counting cannot settle are passed over, such as those that differ in
            // window size.
            if (!keysFromTo(from, to, keys)) {
                continue;
            }
            State difference;
            difference.keys = keys;
            scene = start;
            pressState(from, handleKey, handleSpecialKey, handleResize);
            // The scene is not reset before this, since the difference starts from where the first
            // state's keys ended. It holds keys and no size, so no resize handler is given.
            pressState(difference, handleKey, handleSpecialKey);
            EXPECT_EQ(keyedSettings(), expected) << "from " << from.name << " to " << to.name;
            ++pairs;
        }
    }
    printf("%d pairs of states went from one to the other\n", pairs);
    // Without this, the test would pass even if keysFromTo refused every pair.
    EXPECT_GT(pairs, 0);
    scene = start;
}

}  // namespace

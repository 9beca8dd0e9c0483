/*
 * Reads the list of named states and turns their keys into calls of the program's handlers or into
 * the shortest way from one state to another. Each key name is checked with handlerKeyOf while the
 * list is read, so a misspelt key is reported with its line, and pressState later uses the same
 * table. The default list is loaded once and shared by all lookups. keysFromTo does not run the
 * program: it counts the presses of both states and gives up where counts cannot describe the
 * result.
 */
#include "states.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#ifndef VANTREL_STATES_FILE
#error "VANTREL_STATES_FILE must name the list of the program's states"
#endif

// X key names as xdotool and the X server spell them. Letters, digits and
// the other printable characters are their own names; Escape is left out,
// as it ends the program and leads to no state.
bool handlerKeyOf(const std::string& keyName, HandlerKey& key) {
    static const struct {
        const char* name;
        int code;
    } specialKeys[] = {
        {"Left", GLUT_KEY_LEFT}, {"Right", GLUT_KEY_RIGHT},     {"Up", GLUT_KEY_UP},
        {"Down", GLUT_KEY_DOWN}, {"Page_Up", GLUT_KEY_PAGE_UP}, {"Page_Down", GLUT_KEY_PAGE_DOWN},
        {"Home", GLUT_KEY_HOME}, {"End", GLUT_KEY_END},         {"Insert", GLUT_KEY_INSERT},
        {"F1", GLUT_KEY_F1},     {"F2", GLUT_KEY_F2},           {"F3", GLUT_KEY_F3},
        {"F4", GLUT_KEY_F4},     {"F5", GLUT_KEY_F5},           {"F6", GLUT_KEY_F6},
        {"F7", GLUT_KEY_F7},     {"F8", GLUT_KEY_F8},           {"F9", GLUT_KEY_F9},
        {"F10", GLUT_KEY_F10},   {"F11", GLUT_KEY_F11},         {"F12", GLUT_KEY_F12},
    };
    for (const auto& special : specialKeys) {
        if (keyName == special.name) {
            key = {true, 0, special.code};
            return true;
        }
    }
    // The space character is left out, as names are split at blanks. On false, `key` keeps what it
    // held.
    const bool printable = keyName.size() == 1 && keyName[0] > ' ' && keyName[0] <= '~';
    if (printable) {
        key = {false, static_cast<unsigned char>(keyName[0]), 0};
    }
    return printable;
}

static bool isStateName(const std::string& word) {
    for (const char c : word) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return !word.empty();
}

// size=WxH, both at least 1.
static bool readSize(const std::string& value, State& state) {
    int width = 0;
    int height = 0;
    char x = 0;
    char rest = 0;
    std::istringstream words(value);
    // "640x360" reads as 640, 'x' and 360, and then nothing may follow: "640x360p" fails because
    // 'p' is still there. The state is changed only when the whole value is good.
    const bool read = static_cast<bool>(words >> width >> x >> height) && x == 'x' &&
                      !(words >> rest) && width > 0 && height > 0;
    if (read) {
        state.width = width;
        state.height = height;
    }
    return read;
}

// KEY or KEY*N (N from 1), as keys pressed.
static bool readKeys(const std::string& word, std::vector<std::string>& keys, std::string& why) {
    // The search starts at the second character, so "**3" means the key "*" three times.
    const size_t star = word.find('*', 1);  // "*" alone is a key
    const std::string name = word.substr(0, star);
    int times = 1;
    if (star != std::string::npos) {
        const std::string count = word.substr(star + 1);
        char* end = nullptr;
        const long n = strtol(count.c_str(), &end, 10);
        // Refuses "Left*" (no count), "Left*3x" (text after the number) and "Left*0". The upper
        // limit bounds the list of keys and makes the cast to int below exact; a number too large
        // for long comes back as the largest long and is refused too.
        if (count.empty() || *end != '\0' || n < 1 || n > 10000) {
            why = "\"" + word + "\" does not say how many times (KEY*N, N from 1)";
            return false;
        }
        times = static_cast<int>(n);
    }
    // Only the check matters here: the list keeps key names, and pressState looks them up again
    // when it presses them.
    HandlerKey key;
    if (!handlerKeyOf(name, key)) {
        why = "\"" + name + "\" is not a key name the program answers";
        return false;
    }
    keys.insert(keys.end(), times, name);
    return true;
}

bool readStates(const std::string& path, std::vector<State>& states, std::string& why) {
    std::ifstream list(path);
    if (!list) {
        why = "cannot read " + path;
        return false;
    }
    std::set<std::string> names;
    int number = 0;
    for (std::string line; std::getline(list, line);) {
        ++number;
        const std::string at = path + ":" + std::to_string(number) + ": ";
        // A comment begins with a word that begins with #: a lab link
        // (lab=#...) is no comment.
        std::istringstream words(line);
        State state;
        if (!(words >> state.name) || state.name[0] == '#') {
            continue;  // blank or a comment
        }
        if (!isStateName(state.name)) {
            why = at + "\"" + state.name + "\" is not a name (a to z, 0 to 9 and _)";
            return false;
        }
        if (!names.insert(state.name).second) {
            why = at + state.name + " is there twice";
            return false;
        }
        for (std::string word; words >> word && word[0] != '#';) {
            // A word with an equals sign is a field, never a key. "=" alone has an empty field
            // name and is refused below.
            const size_t equals = word.find('=');
            if (equals == std::string::npos) {
                if (!readKeys(word, state.keys, why)) {
                    why = at + why;
                    return false;
                }
                continue;
            }
            const std::string field = word.substr(0, equals);
            const std::string value = word.substr(equals + 1);
            // emplace keeps the first entry and reports false for a second one, so a field, size
            // included, can be given only once a line.
            if (field.empty() || !state.fields.emplace(field, value).second) {
                why = at + "\"" + word + "\" is not a field, or its field is there twice";
                return false;
            }
            if (field == "size" && !readSize(value, state)) {
                why = at + "\"" + word + "\" is not size=WxH";
                return false;
            }
        }
        states.push_back(state);
    }
    return true;
}

const std::vector<State>& allStates() {
    // Built on the first call and not changed afterwards, so the pointers that findState hands out
    // stay good while the tests run.
    static const std::vector<State> states = [] {
        std::vector<State> read;
        std::string why;
        if (!readStates(VANTREL_STATES_FILE, read, why)) {
            // Read before any test runs, when a failure has no test to go
            // to: said here, and every lookup then fails.
            fprintf(stderr, "%s\n", why.c_str());
            // readStates has already added the states above the bad line. Without this, lookups of
            // those would succeed and hide the failure.
            read.clear();
        }
        return read;
    }();
    return states;
}

const State* findState(const std::string& name, std::string& why) {
    for (const State& listed : allStates()) {
        if (listed.name == name) {
            return &listed;
        }
    }
    why = "no state named \"" + name + "\" in " + VANTREL_STATES_FILE;
    return nullptr;
}

const State& stateNamed(const std::string& name) {
    // Static because the function returns a reference to it after it has ended.
    static const State none;
    std::string why;
    const State* state = findState(name, why);
    if (state == nullptr) {
        ADD_FAILURE() << why;
    }
    return state != nullptr ? *state : none;
}

void pressState(const State& state, KeyHandler key, SpecialKeyHandler special,
                ResizeHandler resize) {
    for (const std::string& name : state.keys) {
        HandlerKey pressed;
        if (!handlerKeyOf(name, pressed)) {
            ADD_FAILURE() << state.name << ": \"" << name << "\" is not a key name";
        } else if (pressed.special) {
            // The zeros fill the mouse position that GLUT passes to key callbacks.
            special(pressed.code, 0, 0);
        } else {
            key(pressed.character, 0, 0);
        }
    }
    if (state.hasSize()) {
        if (resize == nullptr) {
            ADD_FAILURE() << state.name << " sets the window's size, which this test cannot do";
        } else {
            resize(state.width, state.height);
        }
    }
}

namespace {

// What the keys of a state add up to, where counting them says the state.
struct Tally {
    std::map<char, int> toggles;  // presses of each toggle key
    int turned = 0;               // Left minus Right
    int tilted = 0;               // Up minus Down
    int resolution = 6;           // the cap's, at the start 6
    bool counts = true;
};

// A key that is neither here nor in a branch of tallyOf is passed over without clearing `counts`.
// A new key that changes the scene needs a place in one of them, or keysFromTo will miss its
// effect.
constexpr char toggleKeys[] = "wcsh123";

// Elevation stops at 80 degrees either way; at the start rate, 3 degrees a
// press, 26 presses stay short of it. The cap stops at 3 divisions.
constexpr int pressesBeforeElevationStops = 26;
constexpr int coarsestCap = 3;

// Goes through the keys in order, because a limit met on the way matters even when the totals look
// harmless.
Tally tallyOf(const State& state) {
    Tally tally;
    tally.counts = !state.hasSize();
    for (const std::string& key : state.keys) {
        if (key == "Left" || key == "Right") {
            tally.turned += key == "Left" ? 1 : -1;
        } else if (key == "Up" || key == "Down") {
            tally.tilted += key == "Up" ? 1 : -1;
            // Tested after each press, not on the sum: 27 times Up and once Down add up to 26, but
            // the 27th press has already cleared `counts`, and nothing sets it again.
            tally.counts &= std::abs(tally.tilted) <= pressesBeforeElevationStops;
        } else if (key == "M" || key == "m") {
            // Tested before the change: from 6, three presses of m reach 3 and still count, while
            // a fourth finds the cap at 3 and does not. M passes at any value.
            tally.counts &= key == "M" || tally.resolution > coarsestCap;
            tally.resolution += key == "M" ? 1 : -1;
        } else if (key == "R" || key == "r") {
            tally.counts = false;
        } else if (key.size() == 1 && std::string(toggleKeys).find(key[0]) != std::string::npos) {
            ++tally.toggles[key[0]];
        }
    }
    return tally;
}

void pressTimes(std::vector<std::string>& keys, int times, const char* more, const char* fewer) {
    // The sign picks the key and the size says how often; 0 adds nothing.
    keys.insert(keys.end(), std::abs(times), times > 0 ? more : fewer);
}

}  // namespace

bool keysFromTo(const State& from, const State& to, std::vector<std::string>& keys) {
    Tally before = tallyOf(from);
    Tally after = tallyOf(to);
    if (!before.counts || !after.counts) {
        // `keys` is left as it was here; it is cleared only once an answer is certain.
        return false;
    }
    keys.clear();
    for (const char* toggle = toggleKeys; *toggle != '\0'; ++toggle) {
        // Two presses of a toggle cancel out, so 3 presses against 1 need no key, and 2 against 1
        // need one. Looking up a key that was never pressed adds it to the map with 0, which is
        // why the tallies are not const.
        if (before.toggles[*toggle] % 2 != after.toggles[*toggle] % 2) {
            keys.emplace_back(1, *toggle);
        }
    }
    // From a state with Left*2 to one with Right, the difference is -1 - 2 = -3: three presses of
    // Right. For tilt and cap, both ends lie within the limits and the presses go straight from
    // one to the other, so none is lost at a stop.
    pressTimes(keys, after.turned - before.turned, "Left", "Right");
    pressTimes(keys, after.tilted - before.tilted, "Up", "Down");
    pressTimes(keys, after.resolution - before.resolution, "M", "m");
    return true;
}

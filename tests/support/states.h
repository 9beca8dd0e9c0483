// The program's named states, from docs/states.txt: a name, the keys
// pressed from the start, and fields the keys cannot say (a window size).
// The golden frames, the twin's proof, the program tests and the picture
// lists all reach their states by name from there.
#pragma once

#include <map>
#include <string>
#include <vector>

struct State {
    std::string name;
    std::vector<std::string> keys;  // X key names, KEY*N written out N times
    int width = 0;                  // size=WxH: the window resized after the keys; 0: as opened
    int height = 0;
    std::map<std::string, std::string> fields;  // every FIELD=VALUE of the line, size too

    bool hasSize() const { return width != 0; }
};

// The states of a list, in its order (a word that begins with # begins a
// comment, to the end of its line); false with the reason (file and
// line) in `why` if it cannot be read, a line is not a state, a key is not
// one the program answers, or a name is there twice.
bool readStates(const std::string& path, std::vector<State>& states, std::string& why);

// docs/states.txt, read once. A test that uses it fails if it cannot be read.
const std::vector<State>& allStates();

// The state of that name in docs/states.txt; null with the reason if there
// is none.
const State* findState(const std::string& name, std::string& why);

// The same in a test: an unknown name is a test failure that says so, and
// gives an empty state (the start).
const State& stateNamed(const std::string& name);

// What a key name means to the program's key handlers: a character for
// handleKey, or a GLUT_KEY_* code for handleSpecialKey. The one place
// where X key names meet the handlers.
struct HandlerKey {
    bool special = false;
    unsigned char character = 0;  // when not special
    int code = 0;                 // GLUT_KEY_*, when special
};
bool handlerKeyOf(const std::string& keyName, HandlerKey& key);

// Presses the state's keys in process through the handlers given, from
// wherever the scene is (the start, for the state itself), then resizes
// through `resize` if the state has a size. A state with a size and no
// `resize` is a test failure: that consumer cannot reach it.
using KeyHandler = void (*)(unsigned char, int, int);
using SpecialKeyHandler = void (*)(int, int, int);
using ResizeHandler = void (*)(int, int);
void pressState(const State& state, KeyHandler key, SpecialKeyHandler special,
                ResizeHandler resize = nullptr);

// The keys that take the program from state `from` to state `to` without
// a restart, counted per key: the toggles whose presses differ in parity,
// and the net difference of the arrows and of M and m. False where a
// count does not say the state: a change of rate (R, r), a view tilted to
// where elevation stops, a cap at its coarsest, or a size.
bool keysFromTo(const State& from, const State& to, std::vector<std::string>& keys);

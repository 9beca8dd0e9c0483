// The lab's link: the page's address fragment holds the state that differs
// from the start, so that copying the address shares it. Course pages link
// to it, so its form stays as it is:
//   NAME=VALUES&NAME=VALUES...   values comma-separated decimals
// with the scene's variables by their names in the code (wireframeMode,
// capResolution, lightOn=1,0,1, ...), perPixel and lightsBeforeView, the
// page's embed, and GL's own names for the rest: GL_LIGHT1.GL_DIFFUSE=0.1,0.2,1,1,
// GL_LIGHT_MODEL_TWO_SIDE=1, GL_NORMALIZE=0, cap.GL_SHININESS=20.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lab/state.h"

// A link is outside input: only its first this many characters (UTF-8's,
// not bytes) are read.
constexpr size_t maxLabLinkLength = 8192;
// The cap's resolution has no limit from the desktop's keys, but its mesh
// and a frame cost its square: the largest the page draws, where M stops
// (app/web_main.cpp), and the largest a link asks for, so that every state
// the page's keys reach can be shared. At 512 the page's program holds
// 172 MiB, and the browser some 330 MB more in all than at the start.
constexpr int maxLinkedCapResolution = 512;

// One item of a link that was not taken, as written, and why.
struct LabLinkProblem {
    std::string item;   // in full, as typed (unescaped)
    std::string why;    // "\"120\" is out of range: 0 to 90, or 180"
    std::string value;  // the value the why quotes first ("\"120\""), where it quotes one
    std::string
        needs;  // what the item's values must be ("0 to 90, or 180"), where it names a field
};

struct LabLinkReading {
    LabState state;  // the start, with every good item applied
    std::vector<LabLinkProblem> problems;
};

// Reads a fragment, with or without its '#', as typed: items split on '&',
// each read and named as it stands. A bad item (an unknown name,
// a light that does not exist, a wrong count, a value that is not a
// number or out of GL's range) leaves its setting at the start and is
// named among the problems; every other item still applies. A control
// character (a NUL among them) makes its item bad, and no more. A light's
// GL_POSITION wins over directionalLights, wherever each is written.
LabLinkReading readLabLink(const std::string& fragment);

// The same items applied on top of `base` instead of the start (a bad
// item leaves the base's setting): the page's controls change the current
// state this way. directionalLights
// sets only each light's w, as the `h` key does, so that the x, y and z a
// learner gave a light stay.
LabLinkReading readLabLinkOnto(const LabState& base, const std::string& fragment);

// A fragment as the address holds it, escaped: split on '&' first, then
// each item unescaped and read as readLabLink reads it, so that "%26" is an
// '&' of its item's value and "%00" a NUL in its item. An item with a '%'
// that starts no escape, or whose escapes are no UTF-8, is read as it
// stands, as a browser's decodeURIComponent would refuse it.
LabLinkReading readEscapedLabLink(const std::string& fragment);

// The fragment, without '#', that gives back exactly this state: only what
// differs from the start, in the order the link's names are listed above.
std::string writeLabLink(const LabState& state);

// The page's alert, in pieces: the program's words, and text from the link
// (an item, a value), which the page isolates from the words around it, so
// that a right-to-left mark in an item turns nothing after it. The first
// maxNamedLinkProblems bad items are named, each shortened to a line, then
// how many more there were; a control character shows as "%00". Empty if
// there are no problems.
constexpr size_t maxNamedLinkProblems = 20;

struct LinkAlertPiece {
    std::string text;
    bool fromLink;
};

std::vector<LinkAlertPiece> linkAlert(const std::vector<LabLinkProblem>& problems);

// The alert's pieces as one text.
std::string describeLinkProblems(const std::vector<LabLinkProblem>& problems);

// A value typed in the panel and not taken, in words for the field beside
// it: "\"120\" is not taken: it must be 0 to 90, or 180."
std::string describeRefusedValue(const LabLinkProblem& problem);

// What a link item takes, for the page to build its controls from: one
// entry per name, in the link's order, from the same table the reader and
// the writer use.
enum class LabFieldKind {
    flag,     // 0 or 1
    integer,  // a whole number
    number,   // a decimal
};

struct LabFieldDescription {
    std::string name;  // as the link writes it: "GL_LIGHT1.GL_DIFFUSE"
    LabFieldKind kind;
    int count;          // how many values, 1 to 4
    std::string range;  // in words, as the alert says it: "0 to 90, or 180"
    bool hasMin, hasMax;
    float min, max;    // where the range has them
    // The panel's slider: from sliderMin to sliderMax in steps of
    // sliderStep, within the range; a value outside it is the field's.
    float sliderMin, sliderMax, sliderStep;
    bool colour;       // r, g, b, a
    bool homogeneous;  // x, y, z and w, where w is 0 (directional) or 1 (positional)
    float values[4];   // in the state described
    float start[4];    // at the start
};

std::vector<LabFieldDescription> describeLabFields(const LabState& state);

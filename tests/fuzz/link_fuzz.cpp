// The link reader under libFuzzer: any bytes, read as typed, as the
// address holds them and onto a state of their own. Each reading must give
// a state whose every value is finite and in its range, whose link reads
// back without a problem to the same state and the same text, and read
// onto the state itself changes nothing; and an alert of whole UTF-8
// characters, without a control character, of a length that does not grow
// with the link. AddressSanitizer and UBSan watch the rest.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lab/link.h"

namespace {

void check(bool holds, const char* what, const std::string& text) {
    if (!holds) {
        fprintf(stderr, "link_fuzz: %s\n  %s\n", what, text.c_str());
        abort();
    }
}

// The characters of UTF-8 text; -1 where it is not UTF-8 or holds a control
// character.
long shownCharacters(const std::string& text) {
    long count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        const auto first = static_cast<unsigned char>(text[at]);
        const size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
        if (first < 0x20 || first == 0x7F || (first >= 0x80 && first < 0xC2) || first > 0xF4 ||
            at + length > text.size()) {
            return -1;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) {
                return -1;
            }
        }
        if (first == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F) {
            return -1;  // C1's controls
        }
        at += length;
    }
    return count;
}

void checkValues(const LabState& state, const std::string& input) {
    for (const LabFieldDescription& field : describeLabFields(state)) {
        for (int k = 0; k < field.count; ++k) {
            const float v = field.values[k];
            check(std::isfinite(v), "a value is not finite", input);
            check(!field.hasMin || v >= field.min, "a value under its range", input);
            check(!field.hasMax || v <= field.max, "a value over its range", input);
            check(field.kind == LabFieldKind::number || v == std::floor(v),
                  "a whole number that is not", input);
            if (field.homogeneous && k == 3) {
                check(v == 0 || v == 1, "a position's w neither 0 nor 1", input);
            }
        }
        if (field.name.find("GL_SPOT_CUTOFF") != std::string::npos) {
            check(field.values[0] <= 90 || field.values[0] == 180, "a cutoff over 90, not 180",
                  input);
        }
        if (field.name.find("GL_SPOT_DIRECTION") != std::string::npos) {
            check(field.values[0] != 0 || field.values[1] != 0 || field.values[2] != 0,
                  "a spot direction of no length", input);
        }
    }
}

void checkReading(const LabLinkReading& reading, const std::string& input) {
    checkValues(reading.state, input);

    const std::string written = writeLabLink(reading.state);
    const LabLinkReading again = readLabLink(written);
    check(again.problems.empty(), "the state's own link has problems", written);
    check(again.state == reading.state, "the state's own link reads to another state", written);
    check(writeLabLink(again.state) == written, "write, read, write gives another text", written);
    check(readEscapedLabLink(written).state == reading.state,
          "the state's own link, escaped, reads to another state", written);
    check(readLabLinkOnto(reading.state, written).state == reading.state,
          "the state's own link read onto it changes it", written);

    const std::string alert = describeLinkProblems(reading.problems);
    check(alert.empty() == reading.problems.empty(), "an alert without problems", input);
    const long characters = shownCharacters(alert);
    check(characters >= 0, "the alert is not UTF-8, or holds a control character", input);
    // Twenty items of 80 characters, each with a value of 24 and its why.
    check(characters < 5000, "the alert grows with the link", input);
    for (const LinkAlertPiece& piece : linkAlert(reading.problems)) {
        check(!piece.fromLink || shownCharacters(piece.text) >= 0,
              "a piece of the link is shown with a control character", input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const LabLinkReading typed = readLabLink(input);
    checkReading(typed, input);
    // Text of whole characters is named in whole characters: every cut
    // falls between two.
    if (shownCharacters(input) >= 0) {
        for (const LabLinkProblem& problem : typed.problems) {
            check(shownCharacters(problem.item) >= 0 && shownCharacters(problem.why) >= 0,
                  "a problem cut inside a character", input);
        }
    }
    const LabLinkReading escaped = readEscapedLabLink(input);
    checkReading(escaped, input);
    // The panel's way: onto a state that is not the start.
    checkReading(readLabLinkOnto(escaped.state, input), input);
    return 0;
}

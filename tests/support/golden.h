// Golden images: frames of the named states of docs/states.txt, kept as
// PNGs in docs/pictures, where the tour and the README show them too.
#pragma once

#include <string>

#include "image.h"

// How the frame differs from the golden image of that name. On a mismatch
// it writes the frame as NAME.actual.png next to NAME.png.
//
// The renderer is pinned, and its frames come out the same every time: a
// pixel counts as different only past 8 levels in some channel, and no more
// than 2 pixels may differ.
struct GoldenResult {
    bool found = false;  // the golden image exists and could be read
    bool matches = false;
    std::string report;  // what differs, for a failure message
};
GoldenResult compareWithGolden(const Image& actual, const std::string& name,
                               bool writeActualOnMismatch = true);

// Where the golden image of that name lies.
std::string goldenImagePath(const std::string& name);

// Whether two frames match under that tolerance.
bool looksTheSame(const Image& expected, const Image& actual);

// The same for any picture kept as a PNG at `path` (NAME.png): on a
// mismatch the frame goes to NAME.actual.png beside it.
GoldenResult compareWithPicture(const Image& actual, const std::string& path,
                                bool writeActualOnMismatch = true);

// Asserts a match. With VANTREL_UPDATE_GOLDEN=1 in the environment it writes
// NAME.png from the frame instead.
void expectMatchesGolden(const Image& actual, const std::string& name);
// The same for the picture at `path`.
void expectMatchesPicture(const Image& actual, const std::string& path);

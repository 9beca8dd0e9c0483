// Picture lists: pictures of the real program, one a line of a plain text
// file, each made by starting the program and pressing real keys.
//
//   # a comment
//   NAME.png [--OPTION ...] [KEY ...]
//
// Words after the name that begin with "--" are the program's options; the
// rest are the keys pressed once it has shown its first frame, as X key
// names (w, Left, M, ...).
#pragma once

#include <string>
#include <vector>

#include "image.h"

struct Shot {
    std::string name;  // NAME.png
    std::vector<std::string> options;
    std::vector<std::string> keys;
};

// The shots of a list, in its order; false with the reason in `why` if it
// cannot be read or a line is not a shot.
bool readShotList(const std::string& path, std::vector<Shot>& shots, std::string& why);

// Starts `program` with the shot's options on the current display, presses
// its keys and takes the picture. With `expected`, waits up to `seconds`
// for the window to show it; without, takes the picture once the screen has
// stopped changing. False with the reason in `why` if there is no picture.
bool takeShot(const std::string& program, const Shot& shot, double seconds, Image& picture,
              std::string& why, const Image* expected = nullptr);

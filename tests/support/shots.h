// Picture lists: pictures of the real program, one a line of a plain text
// file, each made by starting the program and pressing real keys.
//
//   # a comment
//   STATE [--OPTION ...]
//   NAME.png [--OPTION ...] [KEY ...]
//
// A STATE of docs/states.txt is pressed with its keys; its picture is
// STATE.png in the pictures folder, docs/pictures, or with options
// STATE_OPTION.png (--per-pixel: STATE_per_pixel.png), as the state drawn
// with them is a picture of its own. A line that names its picture instead
// says its keys, as X key names, for pictures that are no state of the
// program's (the frames of an animation), kept beside the list. Words that
// begin with "--" are the program's options. The keys are pressed once the
// program has shown its first frame.
#pragma once

#include <string>
#include <vector>

#include "image.h"
#include "states.h"

struct Shot {
    std::string name;  // NAME.png
    std::string path;  // where the picture is kept
    std::vector<std::string> options;
    std::vector<std::string> keys;
};

// The shots of a list, in its order; false with the reason in `why` if it
// cannot be read or a line is not a shot: a state unknown or with a window
// size, which keys from outside cannot set.
bool readShotList(const std::string& path, std::vector<Shot>& shots, std::string& why);

// Starts `program` with the shot's options on the current display, presses
// its keys and takes the picture. With `expected`, waits up to `seconds`
// for the window to show it; without, takes the picture once the screen has
// stopped changing. False with the reason in `why` if there is no picture.
bool takeShot(const std::string& program, const Shot& shot, double seconds, Image& picture,
              std::string& why, const Image* expected = nullptr);

// The picture of a state drawn with these options, in the pictures folder.
std::string statePicturePath(const std::string& state, const std::vector<std::string>& options);

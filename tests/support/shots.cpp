/*
 * Turns lines of a picture list into shots and photographs the running program for them.
 * readShotList settles each shot's keys and path, from the named states or from the line itself,
 * and stops at the first bad line. takeShot then starts the program, waits for its window and for
 * a lit first frame, presses the keys through xdotool and captures the window. That order matters,
 * because keys sent earlier could arrive before the program can take them.
 */
#include "shots.h"

#include <X11/Xlib.h>

#include <fstream>
#include <sstream>

#include "golden.h"
#include "program.h"
#include "x_window.h"

#ifndef VANTREL_PICTURES_DIR
#error "VANTREL_PICTURES_DIR must name the folder of the states' pictures"
#endif

std::string statePicturePath(const std::string& state, const std::vector<std::string>& options) {
    std::string name = state;
    for (const std::string& option : options) {
        // Drops the leading "--". substr throws on a word shorter than two characters, so options
        // must have passed a check like the one in readShotList.
        name += "_" + option.substr(2);
    }
    for (char& c : name) {
        c = c == '-' ? '_' : c;
    }
    return std::string(VANTREL_PICTURES_DIR) + "/" + name + ".png";
}

static bool endsWithPng(const std::string& word) {
    // The length test keeps a bare ".png" from counting as a picture's name.
    return word.size() > 4 && word.compare(word.size() - 4, 4, ".png") == 0;
}

bool readShotList(const std::string& path, std::vector<Shot>& shots, std::string& why) {
    std::ifstream list(path);
    if (!list) {
        why = "cannot read " + path;
        return false;
    }
    // Keeps the slash: "lists/a.txt" gives "lists/". Without a slash, rfind's npos plus 1 wraps to
    // 0, and the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    int number = 0;
    for (std::string line; std::getline(list, line);) {
        ++number;
        const std::string at = path + ":" + std::to_string(number) + ": ";
        // A # cuts the line wherever it stands, even inside a word. Without one, find gives npos
        // and substr keeps the whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (!(words >> first)) {
            continue;  // blank or a comment
        }
        Shot shot;
        const bool named = endsWithPng(first);
        for (std::string word; words >> word;) {
            if (word.rfind("--", 0) == 0 && word.size() > 2) {
                shot.options.push_back(word);
            } else if (named) {
                shot.keys.push_back(word);
            } else {
                why = at + "\"" + word + "\": a state's keys are those of its line in the states";
                return false;
            }
        }
        if (named) {
            shot.name = first;
            shot.path = folder + first;
        } else {
            const State* state = findState(first, why);
            if (state == nullptr) {
                why = at + why;
                return false;
            }
            if (state->hasSize()) {
                why = at + first + " sets the window's size, which keys from outside cannot";
                return false;
            }
            shot.keys = state->keys;
            shot.path = statePicturePath(first, shot.options);
            shot.name = shot.path.substr(shot.path.rfind('/') + 1);
        }
        shots.push_back(shot);
    }
    return true;
}

bool takeShot(const std::string& program, const Shot& shot, double seconds, Image& picture,
              std::string& why, const Image* expected) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        why = "no X display";
        return false;
    }
    // Xlib's default handler ends the process on an X error, such as a window vanishing between
    // two calls. This one lets the calls return their failure instead.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::vector<std::string> command = {program};
    command.insert(command.end(), shot.options.begin(), shot.options.end());
    // Taken before the program starts, so that windows already on the screen are not mistaken for
    // its own.
    const std::vector<Window> before = viewableWindows(display);
    RunningProgram running(command);
    const Window window = waitForWindow(
        display, "Vantrel", seconds, 20,
        [&] { return reasonToStopWaiting(display, running, before); }, &why);
    bool taken = false;
    if (window != 0) {
        // Keys only once the first frame is there.
        picture = waitForScreen(display, window, seconds, hasAnyLitPixel);
        std::vector<std::string> press = {
            "xdotool", "windowfocus", "--sync", std::to_string(window), "key", "--delay", "5"};
        press.insert(press.end(), shot.keys.begin(), shot.keys.end());
        // waitForScreen also returns its last capture when time runs out, so the picture has to be
        // tested again.
        if (!hasAnyLitPixel(picture)) {
            why = "no first frame within " + std::to_string(static_cast<int>(seconds)) + " s";
        } else if (!shot.keys.empty() && runCommand(press) != 0) {
            why = "xdotool could not press the keys";
        } else if (expected == nullptr) {
            picture = settledScreen(display, window, 1000, seconds);
            taken = true;
        } else {
            picture = waitForScreen(display, window, seconds, [expected](const Image& now) {
                return looksTheSame(*expected, now);
            });
            // Also reached when time ran out without a match: true says that there is a picture,
            // not that it is the expected one.
            taken = true;
        }
    }
    XCloseDisplay(display);
    return taken;
}

#include "shots.h"

#include <X11/Xlib.h>

#include <fstream>
#include <sstream>

#include "golden.h"
#include "program.h"
#include "x_window.h"

bool readShotList(const std::string& path, std::vector<Shot>& shots, std::string& why) {
    std::ifstream list(path);
    if (!list) {
        why = "cannot read " + path;
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(list, line);) {
        ++number;
        std::istringstream words(line.substr(0, line.find('#')));
        Shot shot;
        if (!(words >> shot.name)) {
            continue;  // blank or a comment
        }
        if (shot.name.size() < 5 || shot.name.compare(shot.name.size() - 4, 4, ".png") != 0) {
            why = path + ":" + std::to_string(number) + ": \"" + shot.name + "\" is not NAME.png";
            return false;
        }
        for (std::string word; words >> word;) {
            (word.rfind("--", 0) == 0 ? shot.options : shot.keys).push_back(word);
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
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::vector<std::string> command = {program};
    command.insert(command.end(), shot.options.begin(), shot.options.end());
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
            "xdotool", "windowfocus", "--sync", std::to_string(window), "key", "--delay", "20"};
        press.insert(press.end(), shot.keys.begin(), shot.keys.end());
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
            taken = true;
        }
    }
    XCloseDisplay(display);
    return taken;
}

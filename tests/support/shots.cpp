#include "shots.h"

#include <X11/Xlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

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

namespace {

using Clock = std::chrono::steady_clock;

bool before(Clock::time_point deadline) {
    return Clock::now() < deadline;
}

void pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The picture once it has not changed for a second.
Image settled(Display* display, Window window, Clock::time_point deadline) {
    Image last = captureWindow(display, window);
    for (int quiet = 0; quiet < 20 && before(deadline);) {
        pause();
        Image now = captureWindow(display, window);
        quiet = compareImages(last, now, 0).differingPixels == 0 ? quiet + 1 : 0;
        last = std::move(now);
    }
    return last;
}

}  // namespace

bool takeShot(const std::string& program, const Shot& shot, double seconds, Image& picture,
              std::string& why, const Image* expected) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        why = "no X display";
        return false;
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds));
    std::vector<std::string> command = {program};
    command.insert(command.end(), shot.options.begin(), shot.options.end());
    RunningProgram running(command);
    const Window window = waitForWindow(
        display, "Vantrel", seconds, 20,
        [&running] { return running.hasEnded() ? std::string("the program ended") : ""; }, &why);
    bool taken = false;
    if (window != 0) {
        // Keys only once the first frame is there.
        picture = captureWindow(display, window);
        while (!hasAnyLitPixel(picture) && before(deadline)) {
            pause();
            picture = captureWindow(display, window);
        }
        std::vector<std::string> press = {
            "xdotool", "windowfocus", "--sync", std::to_string(window), "key", "--delay", "20"};
        press.insert(press.end(), shot.keys.begin(), shot.keys.end());
        if (!hasAnyLitPixel(picture)) {
            why = "no first frame within " + std::to_string(static_cast<int>(seconds)) + " s";
        } else if (!shot.keys.empty() && runCommand(press) != 0) {
            why = "xdotool could not press the keys";
        } else if (expected == nullptr) {
            picture = settled(display, window, deadline);
            taken = true;
        } else {
            picture = captureWindow(display, window);
            while (!looksTheSame(*expected, picture) && before(deadline)) {
                pause();
                picture = captureWindow(display, window);
            }
            taken = true;
        }
    }
    XCloseDisplay(display);
    return taken;
}

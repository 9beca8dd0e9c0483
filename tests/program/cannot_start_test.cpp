// A program that cannot start: no display, a display with nothing there, a
// bad option of the toolkit's, a display without OpenGL. Each says so in its
// own words, with the toolkit's reason after them, prints no help and no
// X error block, and ends with status 2, never the 1 of the user's Escape.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/program.h"

#ifndef VANTREL_EXECUTABLE
#error "VANTREL_EXECUTABLE must name the program under test"
#endif

namespace {

constexpr double endSeconds = 10;

std::string programName() {
    const std::string path = VANTREL_EXECUTABLE;
    return path.substr(path.rfind('/') + 1);
}

struct CannotStart {
    const char* name;
    std::vector<std::string> before;     // what runs the program: env and its settings
    std::vector<std::string> arguments;  // the program's command line
    bool displayWithoutGlx;              // on a display of its own with no GLX
    const char* reason;                  // a part of the toolkit's reason
};

const CannotStart cases[] = {
    {"no_display_set", {"env", "-u", "DISPLAY"}, {}, false, "failed to open display ''"},
    {"display_with_nothing_there", {}, {"-display", ":9999"}, false,
     "failed to open display ':9999'"},
    {"display_option_without_value", {}, {"-display"}, false, "-display parameter"},
    {"geometry_option_without_value", {}, {"-geometry"}, false, "-geometry"},
    {"display_without_glx", {}, {}, true, "GLX extension not supported"},
};

void PrintTo(const CannotStart& c, std::ostream* out) {
    *out << c.name;
}

class CannotStartTest : public ::testing::TestWithParam<CannotStart> {};

TEST_P(CannotStartTest, SaysWhyInItsOwnWordsAndEndsWithStatusTwo) {
    const CannotStart& c = GetParam();
    std::unique_ptr<RunningProgram> server;
    std::vector<std::string> command = c.before;
    if (c.displayWithoutGlx) {
        server = std::make_unique<RunningProgram>(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-extension", "GLX", "-screen",
                                     "0", "640x480x24", "-nolisten", "tcp"},
            true);
        ASSERT_TRUE(server->started());
        const std::string number = server->readLines(1, 30);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display number";
        command = {"env", "DISPLAY=:" + number.substr(0, number.find('\n'))};
    }
    command.emplace_back(VANTREL_EXECUTABLE);
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());

    RunningProgram program(command, true);
    ASSERT_TRUE(program.started());
    const int status = program.waitForExit(endSeconds);
    ASSERT_NE(status, -1) << "still running";
    ASSERT_TRUE(WIFEXITED(status)) << describeStatus(status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(program.readRest(1), "") << "help printed by a program that did not start";
    const std::string errors = program.readErrors(1);
    const std::string opening = programName() + ": cannot open its display (";
    EXPECT_EQ(errors.rfind(opening, 0), 0U) << errors;
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    EXPECT_EQ(errors.find("X Error"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("freeglut"), std::string::npos) << "the toolkit's own words: " << errors;
    printf("%s: %s", c.name, errors.c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, CannotStartTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<CannotStart>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

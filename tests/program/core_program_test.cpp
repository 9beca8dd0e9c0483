// vantrel-core from outside, where it differs from vantrel: a machine whose
// OpenGL stops short of 3.3 gives it no context, and it ends before any
// frame with a clear message in its own words, no X error block, and
// status 2. Built for the Windows zip, it runs the program through the
// launcher the build names (Wine), which hands Mesa the same environment.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/program.h"

#ifndef VANTREL_EXECUTABLE
#error "VANTREL_EXECUTABLE must name the program under test"
#endif

namespace {

// The program on an OpenGL that says it is VERSION.
std::vector<std::string> onOpenGL(const char* version) {
    std::vector<std::string> command = {"env",
                                        std::string("MESA_GL_VERSION_OVERRIDE=") + version};
#ifdef VANTREL_LAUNCHER
    command.push_back(VANTREL_LAUNCHER);
#endif
    command.push_back(VANTREL_EXECUTABLE);
    return command;
}

TEST(CoreContext, OnAnOpenGLBelow33EndsBeforeAnyFrameWithStatusTwo) {
    // Mesa offers no context above the version it is told it has: a core
    // context of 3.3 cannot be made, the way it cannot on an old driver.
    for (const char* version : {"2.1", "3.0", "3.2"}) {
        RunningProgram core(onOpenGL(version), true);
        ASSERT_TRUE(core.started());
        const int status = core.waitForExit(60);
        ASSERT_NE(status, -1) << version << ": still running after 60 s";
        ASSERT_TRUE(WIFEXITED(status)) << version << ": " << describeStatus(status);
        EXPECT_EQ(WEXITSTATUS(status), 2) << version;
        EXPECT_EQ(core.readRest(1), "") << version << ": usage text without a context";
        const std::string errors = core.readErrors(1);
        EXPECT_NE(errors.find("vantrel-core: no OpenGL 3.3 core-profile context can be had here"),
                  std::string::npos)
            << version << ": " << errors;
        EXPECT_EQ(errors.find("X Error"), std::string::npos) << version << ": Xlib's block";
        printf("OpenGL %s: vantrel-core said:\n%s", version, errors.c_str());
    }
}

}  // namespace

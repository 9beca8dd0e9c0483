// The GL calls the real program makes, recorded by apitrace: the set-up and
// the first frame call by call, the cap's vertex count, and no GL feature
// beyond immediate mode of the program's own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/cap_vertices.h"
#include "support/program_fixture.h"

#ifndef VANTREL_TRACE_PRELOAD
#error "VANTREL_TRACE_PRELOAD must name the libraries that trace the program"
#endif

namespace {

// One call of the recorded stream, without its number: "glEnable(cap = GL_LIGHTING)".
std::vector<std::string> recordedCalls(const std::string& dump) {
    std::vector<std::string> calls;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (line.empty() || line[0] < '0' || line[0] > '9' || space == std::string::npos) {
            continue;  // comments and blank lines
        }
        if (line.find("// fake") == std::string::npos) {  // apitrace's own bookkeeping
            calls.push_back(line.substr(space + 1));
        }
    }
    return calls;
}

std::string callName(const std::string& call) {
    return call.substr(0, call.find('('));
}

// The toolkit draws its spheres and cone from client arrays; those calls
// are its own, not the program's.
bool isToolkitShapeCall(const std::string& name) {
    static const std::set<std::string> names = {"glEnableClientState", "glDisableClientState",
                                                "glVertexPointer",     "glNormalPointer",
                                                "glDrawElements",      "glDrawArrays"};
    return names.count(name) != 0;
}

// The calls of each frame, from the first GL call to each buffer swap,
// without the toolkit's shape calls and the GLX calls.
std::vector<std::vector<std::string>> framesOf(const std::vector<std::string>& calls) {
    std::vector<std::vector<std::string>> frames(1);
    for (const std::string& call : calls) {
        const std::string name = callName(call);
        if (name == "glXSwapBuffers") {
            frames.emplace_back();
        } else if (name.rfind("glX", 0) != 0 && !isToolkitShapeCall(name)) {
            frames.back().push_back(call);
        }
    }
    frames.pop_back();  // after the last swap: nothing but the end
    return frames;
}

long countOf(const std::vector<std::string>& calls, const std::string& name) {
    long count = 0;
    for (const std::string& call : calls) {
        count += callName(call) == name ? 1 : 0;
    }
    return count;
}

TEST_F(Program, GlCallsOfTheSetUpAndFirstFrameAndTheCapsVertexCount) {
    char folder[] = "/tmp/vantrel-trace-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string trace = std::string(folder) + "/vantrel.trace";

    // The first frame, then a second one with one more row and meridian in
    // the cap. apitrace's tracer is preloaded into the program as "apitrace
    // trace" does it, but by the test, so that a sanitizer build can have
    // the sanitizer's runtime loaded first, as it must be.
    ASSERT_NO_FATAL_FAILURE(startCommand({"env", std::string("LD_PRELOAD=") + VANTREL_TRACE_PRELOAD,
                                          "TRACE_FILE=" + trace, VANTREL_EXECUTABLE}));
    expectFrame("start");
    const Image first = captureWindow(display, window);
    pressKeys({"M"});
    ASSERT_TRUE(screenChangesFrom(first)) << "no second frame after M";
    expectEscapeEndsWithStatusOne();

    std::string dump;
    ASSERT_EQ(runCommand({"apitrace", "dump", "--color=never", trace}, &dump), 0);
    unlink(trace.c_str());
    rmdir(folder);
    const std::vector<std::string> calls = recordedCalls(dump);
    const std::vector<std::vector<std::string>> frames = framesOf(calls);
    ASSERT_GE(frames.size(), 2U);

    // Set-up, projection and first frame, as the golden list has them.
    std::ifstream goldenFile(std::string(VANTREL_GOLDEN_DIR) + "/start_calls.txt");
    std::vector<std::string> expected;
    for (std::string line; std::getline(goldenFile, line);) {
        expected.push_back(line);
    }
    const char* update = getenv("VANTREL_UPDATE_GOLDEN");
    if (update != nullptr && strcmp(update, "1") == 0) {
        std::ofstream out(std::string(VANTREL_GOLDEN_DIR) + "/start_calls.txt");
        for (const std::string& call : frames[0]) {
            out << call << "\n";
        }
        expected = frames[0];
    }
    ASSERT_FALSE(expected.empty()) << "no golden call list";
    EXPECT_EQ(frames[0], expected);

    // Only the cap uses glVertex3d: resolution 6, then 7.
    EXPECT_EQ(countOf(frames[0], "glVertex3d"), capVerticesSent(6));
    EXPECT_EQ(countOf(frames.back(), "glVertex3d"), capVerticesSent(7));

    // Immediate mode only, and no error queries.
    const char* const absent[] = {"glNewList",    "glCallList",   "glGenLists",
                                  "glGenBuffers", "glBindBuffer", "glBufferData",
                                  "glGetError",   "glDrawArrays", "glInterleavedArrays"};
    for (const char* name : absent) {
        EXPECT_EQ(countOf(calls, name), 0) << name;
    }
}

}  // namespace

// The lab's code pane as text: the calls of a state one a line, as C that
// compiles against GL's own header, and the lines that differ from the
// program's start marked, those alone. No window, no GL context.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "lab/calls.h"
#include "lab/link.h"
#include "support/program.h"

#ifndef VANTREL_C_COMPILER
#error "VANTREL_C_COMPILER must name a C compiler"
#endif

namespace {

std::string paneOf(const char* link) {
    const LabLinkReading reading = readLabLink(link);
    EXPECT_TRUE(reading.problems.empty()) << describeLinkProblems(reading.problems);
    return printGlCalls(labCalls(reading.state));
}

std::set<std::string> markedLines(const std::string& pane) {
    std::set<std::string> marked;
    std::istringstream lines(pane);
    std::string line;
    const std::string mark = "  // changed";
    while (std::getline(lines, line)) {
        if (line.size() > mark.size() &&
            line.compare(line.size() - mark.size(), mark.size(), mark) == 0) {
            marked.insert(line.substr(0, line.size() - mark.size()));
        }
    }
    return marked;
}

TEST(LabCodePane, ShowsTheStartAsTheProgramSetsIt) {
    const std::string pane = paneOf("");
    EXPECT_TRUE(markedLines(pane).empty()) << pane;
    for (const char* line : {
             "glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);\n",
             "glEnable(GL_NORMALIZE);\n",
             "glLightModelfv(GL_LIGHT_MODEL_AMBIENT, (GLfloat[]){0.2, 0.2, 0.2, 1});\n",
             "glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);\n",
             "glLightfv(GL_LIGHT0, GL_DIFFUSE, (GLfloat[]){1, 0.2, 0.2, 1});\n",
             "glLightf(GL_LIGHT2, GL_SPOT_CUTOFF, 180);\n",
             "glLightfv(GL_LIGHT1, GL_POSITION, (GLfloat[]){0, 5, 0, 1});\n",
             "glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, (GLfloat[]){0, 0, -1});\n",
             "glRotatef(0, 0, 1, 0);\n",
             "// The cap\n",
             "glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 90);\n",
             "drawMushroomCap(6);\n",
         }) {
        EXPECT_NE(pane.find(line), std::string::npos) << line << " is not in\n" << pane;
    }
    // The set-up comes first, and the positions follow the view transform.
    EXPECT_LT(pane.find("glEnable(GL_DEPTH_TEST)"), pane.find("glClear("));
    EXPECT_LT(pane.find("glTranslatef(0, -2.5, -35)"), pane.find("GL_POSITION"));
}

// Each change marks its own lines: an object's line and not the same line
// of the other objects, a light's colour and its marker's emission.
TEST(LabCodePane, MarksWhatDiffersFromTheStartAndNothingElse) {
    const struct {
        const char* link;
        std::set<std::string> marked;
    } cases[] = {
        {"GL_LIGHT_MODEL_TWO_SIDE=1", {"glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);"}},
        {"cap.GL_SHININESS=20", {"glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20);"}},
        {"GL_LIGHT1.GL_DIFFUSE=0.1,0.2,1,1",
         {"glLightfv(GL_LIGHT1, GL_DIFFUSE, (GLfloat[]){0.1, 0.2, 1, 1});",
          "glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, (GLfloat[]){0.1, 0.2, 1, 1});"}},
        {"lightOn=1,0,1&wireframeMode=0",
         {"glDisable(GL_LIGHT1);", "glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);"}},
        {"azimuth=30&capResolution=9", {"glRotatef(30, 0, 1, 0);", "drawMushroomCap(9);"}},
        {"lightsBeforeView=1",
         {"// The lights, sent before the view transform: they stay fixed to the eye",
          "glLightfv(GL_LIGHT0, GL_POSITION, (GLfloat[]){-5, 5, 0, 1});",
          "glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, (GLfloat[]){0, 0, -1});",
          "glLightfv(GL_LIGHT1, GL_POSITION, (GLfloat[]){0, 5, 0, 1});",
          "glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, (GLfloat[]){0, 0, -1});",
          "glLightfv(GL_LIGHT2, GL_POSITION, (GLfloat[]){5, 5, 0, 1});",
          "glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, (GLfloat[]){0, 0, -1});"}},
        // Directional: new positions, and no markers (nothing missing is marked).
        {"directionalLights=1",
         {"glLightfv(GL_LIGHT0, GL_POSITION, (GLfloat[]){-5, 5, 0, 0});",
          "glLightfv(GL_LIGHT1, GL_POSITION, (GLfloat[]){0, 5, 0, 0});",
          "glLightfv(GL_LIGHT2, GL_POSITION, (GLfloat[]){5, 5, 0, 0});"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(markedLines(paneOf(c.link)), c.marked) << c.link;
    }
}

// The pane is C: put in a function, it compiles against GL's header with
// the program's own shape functions declared, warnings as errors.
TEST(LabCodePane, IsCThatCompiles) {
    for (const char* link :
         {"",
          "lightsBeforeView=1&GL_LIGHT0.GL_QUADRATIC_ATTENUATION=1e-7&cone.GL_AMBIENT=-1,0,0,1"}) {
        const std::string path = std::string(::testing::TempDir()) + "vantrel_lab_pane_" +
                                 std::to_string(getpid()) + ".c";
        std::ofstream(path) << "#include <GL/gl.h>\n"
                               "void drawMarkerSphere(void);\n"
                               "void drawFloorQuad(void);\n"
                               "void drawUprightCone(void);\n"
                               "void drawMushroomCap(int resolution);\n"
                               "void drawEllipsoidFigure(void);\n"
                               "void drawLab(void) {\n"
                            << paneOf(link) << "}\n";
        std::string output;
        const int status = runCommand({VANTREL_C_COMPILER, "-std=c99", "-Wall", "-Wextra",
                                       "-pedantic", "-Werror", "-fsyntax-only", path},
                                      &output);
        std::remove(path.c_str());
        EXPECT_EQ(status, 0) << link << ":\n" << output;
    }
}

}  // namespace

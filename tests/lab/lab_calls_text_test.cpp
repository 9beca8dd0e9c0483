// The lab's code pane as text: the calls of a state one a line, as C that
// compiles against GL's own header, and the lines that differ from the
// program's start marked, those alone. No window, no GL context.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lab/calls.h"
#include "lab/link.h"
#include "support/lab_gl.h"
#include "support/program.h"

#ifndef VANTREL_C_COMPILER
#error "VANTREL_C_COMPILER must name a C compiler"
#endif

namespace {

GlCallList callsOf(const char* link) {
    const LabLinkReading reading = readLabLink(link);
    EXPECT_TRUE(reading.problems.empty()) << describeLinkProblems(reading.problems);
    return labCalls(reading.state);
}

std::string paneOf(const char* link) {
    return printGlCalls(callsOf(link));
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
        // A spotlight: its cutoff, and its marker's lines drawn along its direction.
        {"GL_LIGHT1.GL_SPOT_CUTOFF=30&GL_LIGHT1.GL_SPOT_DIRECTION=0.5,-1,0",
         {"glLightf(GL_LIGHT1, GL_SPOT_CUTOFF, 30);",
          "glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, (GLfloat[]){0.5, -1, 0});",
          "drawSpotLines(30, 0.5, -1, 0);"}},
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
          "lightsBeforeView=1&GL_LIGHT0.GL_QUADRATIC_ATTENUATION=1e-7&cone.GL_AMBIENT=-1,0,0,1&"
          "GL_LIGHT2.GL_SPOT_CUTOFF=30"}) {
        const std::string path = std::string(::testing::TempDir()) + "vantrel_lab_pane_" +
                                 std::to_string(getpid()) + ".c";
        std::ofstream(path) << "#include <GL/gl.h>\n"
                               "void drawMarkerSphere(void);\n"
                               "void drawSpotLines(GLfloat cutoff, GLfloat x, GLfloat y, "
                               "GLfloat z);\n"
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

// States that between them make every call and name the list has: each
// switch both ways, lights before the view, directional lights, the limits.
const char* const everyCallAndName[] = {
    "",
    "wireframeMode=0&smoothShading=0&cullBackFaces=1&GL_NORMALIZE=0&lightOn=0,1,0&"
    "GL_LIGHT_MODEL_TWO_SIDE=1&GL_LIGHT_MODEL_LOCAL_VIEWER=1&GL_LIGHT1.GL_SPOT_CUTOFF=30&"
    "GL_LIGHT1.GL_SPOT_DIRECTION=0.5,-1,0.25",
    "lightsBeforeView=1&directionalLights=1&capResolution=512&GL_LIGHT1.GL_POSITION=1e20,0,0,1&"
    "GL_LIGHT0.GL_SPOT_DIRECTION=1e-30,-1e-30,0&GL_LIGHT2.GL_SPOT_CUTOFF=0&"
    "GL_LIGHT2.GL_CONSTANT_ATTENUATION=0&cone.GL_AMBIENT=-1,0,0,1&figure.GL_SHININESS=128",
};

// The pane's lines, blank ones left out.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The pane whole: a line for every call of the list, in its order, none
// dropped or added, each the call's own text, marked where it changed.
TEST(LabCodePane, HasALineForEveryCallInTheListsOrder) {
    for (const char* link : everyCallAndName) {
        const GlCallList calls = callsOf(link);
        std::vector<std::string> expected;
        for (const std::vector<GlCall>* part : {&calls.setUp, &calls.frame}) {
            for (const GlCall& call : *part) {
                expected.push_back(glCallText(call) + (call.changed ? "  // changed" : ""));
            }
        }
        const std::vector<std::string> lines = linesOf(printGlCalls(calls));
        ASSERT_EQ(lines.size(), expected.size()) << link;
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k], expected[k]) << link << ", line " << k + 1;
        }
    }
}

// The C the pane is, with GL's functions and the program's shapes written
// to say what they are called with: GL's numbers for the names the text
// gives, as GL's own header has them, and the numbers as floats.
const char* const recorder = R"c(#include <GL/gl.h>
#include <stdio.h>
static void values(const GLfloat* v, int n) {
    for (int k = 0; k < n; ++k) printf(" %.9g", (double)v[k]);
    printf("\n");
}
void glEnable(GLenum a) { printf("glEnable %u\n", a); }
void glDisable(GLenum a) { printf("glDisable %u\n", a); }
void glCullFace(GLenum a) { printf("glCullFace %u\n", a); }
void glPolygonMode(GLenum a, GLenum b) { printf("glPolygonMode %u %u\n", a, b); }
void glShadeModel(GLenum a) { printf("glShadeModel %u\n", a); }
void glLightModelfv(GLenum a, const GLfloat* v) { printf("glLightModelfv %u", a); values(v, 4); }
void glLightModeli(GLenum a, GLint b) { printf("glLightModeli %u %d\n", a, b); }
void glLightfv(GLenum a, GLenum b, const GLfloat* v) {
    printf("glLightfv %u %u", a, b);
    values(v, b == GL_SPOT_DIRECTION ? 3 : 4);
}
void glLightf(GLenum a, GLenum b, GLfloat x) { printf("glLightf %u %u", a, b); values(&x, 1); }
void glMaterialfv(GLenum a, GLenum b, const GLfloat* v) {
    printf("glMaterialfv %u %u", a, b);
    values(v, 4);
}
void glMaterialf(GLenum a, GLenum b, GLfloat x) { printf("glMaterialf %u %u", a, b); values(&x, 1); }
void glClear(GLbitfield a) { printf("glClear %u\n", a); }
void glMatrixMode(GLenum a) { printf("glMatrixMode %u\n", a); }
void glLoadIdentity(void) { printf("glLoadIdentity\n"); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    GLfloat v[3] = {x, y, z};
    printf("glTranslatef");
    values(v, 3);
}
void glRotatef(GLfloat a, GLfloat x, GLfloat y, GLfloat z) {
    GLfloat v[4] = {a, x, y, z};
    printf("glRotatef");
    values(v, 4);
}
void glPushMatrix(void) { printf("glPushMatrix\n"); }
void glPopMatrix(void) { printf("glPopMatrix\n"); }
void drawMarkerSphere(void) { printf("drawMarkerSphere\n"); }
void drawSpotLines(GLfloat cutoff, GLfloat x, GLfloat y, GLfloat z) {
    GLfloat v[4] = {cutoff, x, y, z};
    printf("drawSpotLines");
    values(v, 4);
}
void drawFloorQuad(void) { printf("drawFloorQuad\n"); }
void drawUprightCone(void) { printf("drawUprightCone\n"); }
void drawMushroomCap(int resolution) { printf("drawMushroomCap %d\n", resolution); }
void drawEllipsoidFigure(void) { printf("drawEllipsoidFigure\n"); }
)c";

// A call as the runner makes it on GL, in the recorder's words.
std::string asRunnerCallsIt(const GlCall& call) {
    static const std::map<GlFunction, const char*> functions = {
        {GlFunction::glEnable, "glEnable"},
        {GlFunction::glDisable, "glDisable"},
        {GlFunction::glCullFace, "glCullFace"},
        {GlFunction::glPolygonMode, "glPolygonMode"},
        {GlFunction::glShadeModel, "glShadeModel"},
        {GlFunction::glLightModelfv, "glLightModelfv"},
        {GlFunction::glLightModeli, "glLightModeli"},
        {GlFunction::glLightfv, "glLightfv"},
        {GlFunction::glLightf, "glLightf"},
        {GlFunction::glMaterialfv, "glMaterialfv"},
        {GlFunction::glMaterialf, "glMaterialf"},
        {GlFunction::glClear, "glClear"},
        {GlFunction::glMatrixMode, "glMatrixMode"},
        {GlFunction::glLoadIdentity, "glLoadIdentity"},
        {GlFunction::glTranslatef, "glTranslatef"},
        {GlFunction::glRotatef, "glRotatef"},
        {GlFunction::glPushMatrix, "glPushMatrix"},
        {GlFunction::glPopMatrix, "glPopMatrix"},
        {GlFunction::drawMarkerSphere, "drawMarkerSphere"},
        {GlFunction::drawSpotLines, "drawSpotLines"},
        {GlFunction::drawFloorQuad, "drawFloorQuad"},
        {GlFunction::drawUprightCone, "drawUprightCone"},
        {GlFunction::drawMushroomCap, "drawMushroomCap"},
        {GlFunction::drawEllipsoidFigure, "drawEllipsoidFigure"},
    };
    std::string text = functions.at(call.function);
    for (const GlName name : call.names) {
        if (name != GlName::none) {
            text += " " + std::to_string(glEnumOf(name));
        }
    }
    if (call.function == GlFunction::drawMushroomCap) {
        return text + " " + std::to_string(static_cast<int>(call.numbers[0]));
    }
    for (int k = 0; k < call.count; ++k) {
        char number[32];
        snprintf(number, sizeof number, " %.9g", static_cast<double>(call.numbers[k]));
        text += number;
    }
    return text;
}

// The pane compiled and run says, call by call, what the list gives GL:
// every GL name it prints is the name of the number the runner passes,
// every number the float the list holds. Between them the states make
// every call and use every name.
TEST(LabCodePane, CallsGlWithTheListsNamesAndNumbers) {
    std::set<GlName> named;
    std::set<GlFunction> made;
    for (const char* link : everyCallAndName) {
        const GlCallList calls = callsOf(link);
        std::vector<std::string> expected;
        for (const std::vector<GlCall>* part : {&calls.setUp, &calls.frame}) {
            for (const GlCall& call : *part) {
                if (call.function == GlFunction::comment) {
                    continue;
                }
                made.insert(call.function);
                named.insert(call.names, call.names + 3);
                expected.push_back(asRunnerCallsIt(call));
            }
        }
        const std::string base =
            std::string(::testing::TempDir()) + "vantrel_lab_pane_run_" + std::to_string(getpid());
        std::ofstream(base + ".c") << recorder << "int main(void) {\n"
                                   << printGlCalls(calls) << "    return 0;\n}\n";
        std::string output;
        const int built = runCommand(
            {VANTREL_C_COMPILER, "-std=c99", "-Wall", "-Werror", "-o", base, base + ".c"}, &output);
        std::remove((base + ".c").c_str());
        ASSERT_EQ(built, 0) << link << ":\n" << output;
        std::string said;
        const int ran = runCommand({base}, &said);
        std::remove(base.c_str());
        ASSERT_EQ(ran, 0) << link;
        const std::vector<std::string> lines = linesOf(said);
        ASSERT_EQ(lines.size(), expected.size()) << link << ":\n" << said;
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k], expected[k]) << link << ", call " << k + 1;
        }
    }
    EXPECT_EQ(made.size(), static_cast<size_t>(GlFunction::drawEllipsoidFigure))
        << "a call no state makes";
    named.erase(GlName::none);
    EXPECT_EQ(named.size(), static_cast<size_t>(GlName::modelview)) << "a name no state uses";
}

}  // namespace

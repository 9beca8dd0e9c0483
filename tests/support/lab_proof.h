// The lab's states and the wrong terms of the equation, as tables, and the
// rule two renderers' pictures are held to: shared by the proofs that draw
// the lab's states with fixed-function GL, the GLSL twin and vantrel-core.
#pragma once

#include "platform/gl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "glsl/shader_program.h"
#include "lab/link.h"
#include "render/lighting_shader.h"
#include "support/lab_gl.h"
#include "support/shader_window.h"

struct LabCase {
    const char* name;
    const char* link;
    // Where Mesa's fixed function fails at a limit in its own float
    // arithmetic, the state it is given in the case's place: one GL's
    // equation lights the same, within Mesa's reach.
    const char* fixedFunctionLink = nullptr;
};

inline void PrintTo(const LabCase& c, std::ostream* out) {
    *out << c.name << " #" << c.link;
}

struct Agreement {
    long beyond;  // pixels off by more than the allowed levels
    long any;     // pixels off at all
    int largest;  // the largest difference in a channel
    long allowed;

    bool holds() const { return beyond == 0 && any <= allowed; }
};

inline Agreement agreementOf(const Image& fixedFunction, const Image& shaded) {
    const ImageDifference beyond = compareImages(fixedFunction, shaded, allowedLevels);
    const ImageDifference any = compareImages(fixedFunction, shaded, 0);
    EXPECT_TRUE(any.sameSize);
    return {beyond.differingPixels, any.differingPixels, any.largestChannelDifference,
            static_cast<long>(allowedShare * shaded.width * shaded.height)};
}

class LabProof : public ShaderWindowTest {
  protected:
    static LabState stateOf(const LabCase& c) {
        const LabLinkReading reading = readLabLink(c.link);
        EXPECT_TRUE(reading.problems.empty())
            << c.name << ": " << describeLinkProblems(reading.problems);
        return reading.state;
    }

    // What fixed function draws in the case's place: the case itself, or
    // its stand-in where Mesa cannot draw it.
    static LabState fixedFunctionStateOf(const LabCase& c) {
        return c.fixedFunctionLink == nullptr ? stateOf(c)
                                              : stateOf({c.name, c.fixedFunctionLink, nullptr});
    }

    // The lab's calls made with `program` bound (0: fixed function). The
    // twin learns GL's switches once the set-up has made them.
    Image drawnBy(GLuint program, const LabState& state) {
        const GlCallList calls = labCalls(state);
        glUseProgram(program);
        runGlCalls(calls.setUp);
        if (program != 0) {
            tellShaderWhichLightsAreOn(program);
        }
        runGlCalls(calls.frame);
        glFinish();
        Image image = readFrame();
        glUseProgram(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return image;
    }
};

// Each term the program's own scene never uses, alone; then several at
// once. Filled unless the name says otherwise, so that faces show.
inline const LabCase labCases[] = {
    {"start_filled", "wireframeMode=0"},
    // A spotlight straight down from the white light: its cone misses the
    // floor's four corners, so per vertex the floor gets none of it.
    {"spot_cutoff",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=0,-1,0&GL_LIGHT1.GL_SPOT_CUTOFF=40"},
    {"spot_exponent",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=0.3,-1,0&GL_LIGHT1.GL_SPOT_CUTOFF=80&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=20"},
    {"spot_from_the_side",
     "wireframeMode=0&GL_LIGHT0.GL_SPOT_DIRECTION=1,-0.6,0&GL_LIGHT0.GL_SPOT_CUTOFF=25&"
     "GL_LIGHT0.GL_SPOT_EXPONENT=2&azimuth=20&elevation=15"},
    {"constant_attenuation", "wireframeMode=0&GL_LIGHT1.GL_CONSTANT_ATTENUATION=3"},
    {"linear_attenuation", "wireframeMode=0&GL_LIGHT0.GL_LINEAR_ATTENUATION=0.3"},
    {"quadratic_attenuation", "wireframeMode=0&GL_LIGHT2.GL_QUADRATIC_ATTENUATION=0.06"},
    // Seen from below, with the lights' ambient off: one-sided, the floor's
    // underside is lit as if it faced up; two-sided, it faces away and goes
    // dark.
    {"one_sided_from_below",
     "wireframeMode=0&elevation=-30&GL_LIGHT0.GL_AMBIENT=0,0,0,1&GL_LIGHT1.GL_AMBIENT=0,0,0,1&"
     "GL_LIGHT2.GL_AMBIENT=0,0,0,1"},
    {"two_sided_from_below",
     "wireframeMode=0&elevation=-30&GL_LIGHT0.GL_AMBIENT=0,0,0,1&GL_LIGHT1.GL_AMBIENT=0,0,0,1&"
     "GL_LIGHT2.GL_AMBIENT=0,0,0,1&GL_LIGHT_MODEL_TWO_SIDE=1"},
    // Two-sided, under a light beneath the floor: a face seen from behind
    // takes its back colour in wireframe too, each edge its polygon's, and
    // under flat shading its provoking vertex's back colour.
    {"two_sided_wireframe_from_below",
     "elevation=-30&capResolution=40&GL_LIGHT1.GL_POSITION=0,-3,0,1&GL_LIGHT_MODEL_TWO_SIDE=1&"
     "GL_LIGHT0.GL_AMBIENT=0,0,0,1&GL_LIGHT1.GL_AMBIENT=0,0,0,1&GL_LIGHT2.GL_AMBIENT=0,0,0,1"},
    {"two_sided_flat_from_below",
     "wireframeMode=0&smoothShading=0&elevation=-30&GL_LIGHT1.GL_POSITION=0,-3,0,1&"
     "GL_LIGHT_MODEL_TWO_SIDE=1&GL_LIGHT0.GL_AMBIENT=0,0,0,1&GL_LIGHT1.GL_AMBIENT=0,0,0,1&"
     "GL_LIGHT2.GL_AMBIENT=0,0,0,1"},
    // A light under the floor: the underside lit when two-sided, and the
    // top, seen from above, facing away from it.
    {"lit_from_below_two_sided",
     "wireframeMode=0&elevation=-40&GL_LIGHT1.GL_POSITION=0,-3,0,1&GL_LIGHT_MODEL_TWO_SIDE=1"},
    {"lit_from_behind_seen_from_above",
     "wireframeMode=0&elevation=30&GL_LIGHT1.GL_POSITION=0,-0.2,1,0&floor.GL_SHININESS=1&"
     "cone.GL_SHININESS=1&cap.GL_SHININESS=1&figure.GL_SHININESS=1"},
    {"local_viewer", "wireframeMode=0&GL_LIGHT_MODEL_LOCAL_VIEWER=1&floor.GL_SHININESS=8"},
    {"local_viewer_directional",
     "wireframeMode=0&directionalLights=1&GL_LIGHT_MODEL_LOCAL_VIEWER=1&elevation=25"},
    {"normalize_off", "wireframeMode=0&GL_NORMALIZE=0"},
    {"normalize_off_turned", "wireframeMode=0&GL_NORMALIZE=0&azimuth=-50&elevation=20"},
    {"lights_before_view", "wireframeMode=0&lightsBeforeView=1&azimuth=40&elevation=10"},
    {"materials",
     "wireframeMode=0&floor.GL_DIFFUSE=0.2,0.3,0.9,1&cone.GL_EMISSION=0.1,0.3,0,1&"
     "cap.GL_SPECULAR=0,0,0,1&figure.GL_AMBIENT=0.8,0.8,0,1&figure.GL_SHININESS=4"},
    {"light_colours",
     "wireframeMode=0&GL_LIGHT0.GL_DIFFUSE=0,0,1,1&GL_LIGHT1.GL_SPECULAR=1,0,0,1&"
     "GL_LIGHT2.GL_AMBIENT=0,0,0,1&GL_LIGHT_MODEL_AMBIENT=0,0,0.4,1"},
    // A directional light has no cone and no fall-off, whatever they are set to.
    {"directional_ignores_spot_and_distance",
     "wireframeMode=0&directionalLights=1&GL_LIGHT1.GL_SPOT_DIRECTION=0,-1,0&"
     "GL_LIGHT1.GL_SPOT_CUTOFF=5&GL_LIGHT0.GL_LINEAR_ATTENUATION=2"},
    // The limits the link accepts, and with them three places where Mesa's
    // fixed function departs from GL's equation in its own arithmetic.
    // A light at 1e20: the square of its distance overflows a float. GL
    // lights as from the light's direction; Mesa normalises the way to the
    // light by the reciprocal square root of that square, infinite, and
    // takes it as (0, 0, 0): no diffuse and no highlight, the light's
    // ambient alone. At 1e18 the square fits, and the way is the same.
    {"far_positional_light", "wireframeMode=0&elevation=30&GL_LIGHT1.GL_POSITION=1e20,0,0,1",
     "wireframeMode=0&elevation=30&GL_LIGHT1.GL_POSITION=1e18,0,0,1"},
    // No fall-off factor at all: the light is infinitely bright, and every
    // channel it reaches saturates while a channel of 0 stays 0. Mesa takes
    // the factor as infinity and gives 0 times infinity, no number, which
    // it clamps to 1: the light markers, of no ambient, diffuse or specular
    // material, go white. A factor of 1e-30 is within Mesa's reach.
    {"every_attenuation_zero",
     "wireframeMode=0&GL_LIGHT1.GL_CONSTANT_ATTENUATION=0&GL_LIGHT1.GL_LINEAR_ATTENUATION=0&"
     "GL_LIGHT1.GL_QUADRATIC_ATTENUATION=0&GL_LIGHT0.GL_DIFFUSE=0,0.3,0,1",
     "wireframeMode=0&GL_LIGHT1.GL_CONSTANT_ATTENUATION=1e-30&GL_LIGHT1.GL_LINEAR_ATTENUATION=0&"
     "GL_LIGHT1.GL_QUADRATIC_ATTENUATION=0&GL_LIGHT0.GL_DIFFUSE=0,0.3,0,1"},
    // A spot direction too short to square: only its direction counts. Mesa
    // leaves a direction whose square underflows to 0 as it is, 1e-30 long,
    // and no point is then inside a cone narrower than 90 degrees.
    {"tiny_spot_direction",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=1e-30,-1e-30,0&GL_LIGHT1.GL_SPOT_CUTOFF=50&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=2",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=1,-1,0&GL_LIGHT1.GL_SPOT_CUTOFF=50&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=2"},
    // A cone of no width lights nothing, its ambient included; one of 90
    // degrees lights the half space in front of the light; 180 is no cone,
    // whatever the exponent.
    {"spot_cutoff_0",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=0,-1,0&GL_LIGHT1.GL_SPOT_CUTOFF=0"},
    {"spot_cutoff_90",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=1,0,0&GL_LIGHT1.GL_SPOT_CUTOFF=90&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=1"},
    {"spot_cutoff_180_ignores_exponent",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=0,1,0&GL_LIGHT1.GL_SPOT_CUTOFF=180&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=128"},
    {"spot_exponent_0",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=0,-1,0&GL_LIGHT1.GL_SPOT_CUTOFF=70&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=0"},
    {"spot_exponent_128",
     "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=0,-1,0&GL_LIGHT1.GL_SPOT_CUTOFF=90&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=128"},
    // Shininess 0: N.H to the power 0 is 1 wherever the surface faces the
    // light, so the whole lit side takes the specular colour.
    {"shininess_0",
     "wireframeMode=0&floor.GL_SHININESS=0&cone.GL_SHININESS=0&cap.GL_SHININESS=0&"
     "figure.GL_SHININESS=0&GL_LIGHT0.GL_SPECULAR=0.2,0.1,0,1&GL_LIGHT1.GL_SPECULAR=0.2,0.2,0.2,1&"
     "GL_LIGHT2.GL_SPECULAR=0,0.1,0.2,1"},
    {"shininess_128",
     "wireframeMode=0&floor.GL_SHININESS=128&cone.GL_SHININESS=128&cap.GL_SHININESS=128&"
     "figure.GL_SHININESS=128&floor.GL_SPECULAR=1,1,1,1"},
    {"together",
     "wireframeMode=0&smoothShading=0&azimuth=-25&elevation=-20&GL_LIGHT1.GL_POSITION=1,3,2,1&"
     "GL_LIGHT1.GL_SPOT_DIRECTION=0.2,-1,-0.3&GL_LIGHT1.GL_SPOT_CUTOFF=60&"
     "GL_LIGHT1.GL_SPOT_EXPONENT=5&GL_LIGHT1.GL_LINEAR_ATTENUATION=0.1&"
     "GL_LIGHT0.GL_QUADRATIC_ATTENUATION=0.02&GL_LIGHT_MODEL_LOCAL_VIEWER=1&"
     "GL_LIGHT_MODEL_TWO_SIDE=1&GL_NORMALIZE=0&cap.GL_SHININESS=10&figure.GL_SHININESS=10&"
     "floor.GL_EMISSION=0.1,0,0,1"},
    {"together_from_below_culled",
     "wireframeMode=0&cullBackFaces=1&elevation=-35&capResolution=24&lightsBeforeView=1&"
     "GL_LIGHT2.GL_POSITION=2,-2,1,1&GL_LIGHT2.GL_SPOT_DIRECTION=0,1,0&"
     "GL_LIGHT2.GL_SPOT_CUTOFF=70&GL_LIGHT_MODEL_TWO_SIDE=1&GL_LIGHT_MODEL_LOCAL_VIEWER=1"},
    {"together_wireframe",
     "GL_LIGHT0.GL_SPOT_DIRECTION=1,-1,0&GL_LIGHT0.GL_SPOT_CUTOFF=45&"
     "GL_LIGHT2.GL_CONSTANT_ATTENUATION=0.5&GL_LIGHT2.GL_LINEAR_ATTENUATION=0.1&"
     "GL_LIGHT_MODEL_TWO_SIDE=1&GL_NORMALIZE=0&azimuth=60"},
};

// The states that show the markers where GL keeps the lights and a
// spotlight's lines (tests/lab/markers.txt: NAME LINK a line, '#' comments
// and blank lines between), proved as the table's are; their fixed-function
// pictures, tests/lab/markers/NAME.png, are what the page's are held to.
#ifdef VANTREL_MARKER_STATES
inline const std::vector<LabCase>& markerCases() {
    static std::vector<std::pair<std::string, std::string>> read;
    static std::vector<LabCase> cases;
    if (read.empty()) {
        std::ifstream list(VANTREL_MARKER_STATES);
        EXPECT_TRUE(list.good()) << "no " << VANTREL_MARKER_STATES;
        std::string line;
        while (std::getline(list, line)) {
            std::istringstream words(line);
            std::string name, link;
            if (line.empty() || line[0] == '#' || !(words >> name >> link)) {
                continue;
            }
            read.emplace_back(name, link);
        }
        for (const auto& [name, link] : read) {
            cases.push_back({name.c_str(), link.c_str()});
        }
    }
    return cases;
}
#endif

// A term of the equation written wrongly: one piece of lighting.glsl
// replaced. Each is a mistake a port of fixed function makes.
struct WrongTerm {
    const char* name;
    const char* written;
    const char* wrongly;
};

inline const WrongTerm wrongTerms[] = {
    {"spot_exponent_ignored", "powerOf(alongAxis, exponent)", "1.0"},
    {"spot_cutoff_taken_as_radians", "cos(radians(cutoff))", "cos(cutoff)"},
    {"attenuation_left_off_the_ambient", "return attenuation * spot * (lightAmbient",
     "return spot * (lightAmbient"},
    {"directional_light_given_cone_and_fall_off", "if (positional) {", "if (true) {"},
    {"two_sided_without_the_reversed_normal",
     "return -normal;", "return normal;"},
    {"local_viewer_ignored", "lightModel.localViewer ? local_viewer(eye) : vec3(0.0, 0.0, 1.0)",
     "vec3(0.0, 0.0, 1.0)"},
    {"specular_where_the_surface_faces_away", "if (dot(normal, toLight) <= 0.0) {",
     "if (false) {"},
    // The limits: 0 to the power 0, every fall-off factor 0, a light at
    // 1e20 and a spot direction of 1e-30 measured without scaling.
    {"zero_to_the_power_zero_left_to_pow", "exponent == 0.0 ? 1.0 : pow", "pow"},
    {"no_floor_under_the_fall_off", "1.0 / max(fallOff, smallestNormalFloat)", "1.0 / fallOff"},
    {"light_distance_unscaled", "d = lengthOf(towardsLight);",
     "d = length(towardsLight);"},
    {"light_direction_unscaled", "vec3 toLight = directionOf(towardsLight);",
     "vec3 toLight = normalize(towardsLight);"},
    {"spot_direction_unscaled", "directionOf(lights[i].spotDirection)",
     "normalize(lights[i].spotDirection)"},
};

// The equation's text with the wrong term written in place of the right
// one; false, with a failure, if the equation no longer says it just once.
inline bool writeWrongly(const WrongTerm& term, std::string& equation) {
    const size_t at = equation.find(term.written);
    if (at == std::string::npos || equation.find(term.written, at + 1) != std::string::npos) {
        ADD_FAILURE() << term.name << ": the equation no longer says that just once";
        return false;
    }
    equation.replace(at, strlen(term.written), term.wrongly);
    return true;
}

struct Mode {
    const char* name;
    bool perPixel;
};

inline void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.name;
}

inline const Mode modes[] = {{"per_vertex", false}, {"per_pixel", true}};

// The proofs' test names: the case's, and the case's with its mode's.
inline std::string labCaseName(const ::testing::TestParamInfo<LabCase>& info) {
    return info.param.name;
}

inline std::string labCaseInModeName(
    const ::testing::TestParamInfo<std::tuple<LabCase, Mode>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// The lab's states drawn twice in one real context: by fixed-function GL
// making the lab's own call list, and by the GLSL twin's shader reading
// the same GL state. Each term the lab reaches, alone and together, must
// give the same picture by the twin's rule; a shader with one of those
// terms written wrongly must not.
#include "scene/gl_headers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

#include "render/lab_gl.h"
#include "render/lighting_shader.h"
#include "scene/lab_link.h"
#include "support/scene_window.h"

namespace {

struct LabCase {
    const char* name;
    const char* link;
};

void PrintTo(const LabCase& c, std::ostream* out) {
    *out << c.name << " #" << c.link;
}

// Fixed-function GL and the shader may round a channel differently: by one
// level at most, in at most 0.05% of the pixels.
constexpr int allowedLevels = 1;
constexpr double allowedShare = 0.0005;

struct Agreement {
    long beyond;  // pixels off by more than the allowed levels
    long any;     // pixels off at all
    int largest;  // the largest difference in a channel
    long allowed;

    bool holds() const { return beyond == 0 && any <= allowed; }
};

Agreement agreementOf(const Image& fixedFunction, const Image& shaded) {
    const ImageDifference beyond = compareImages(fixedFunction, shaded, allowedLevels);
    const ImageDifference any = compareImages(fixedFunction, shaded, 0);
    EXPECT_TRUE(any.sameSize);
    return {beyond.differingPixels, any.differingPixels, any.largestChannelDifference,
            static_cast<long>(allowedShare * shaded.width * shaded.height)};
}

class LabProof : public SceneWindowTest {
  protected:
    void SetUp() override {
        SceneWindowTest::SetUp();
        ASSERT_TRUE(hasGlsl120()) << "no GLSL 1.20 in this context";
    }
    void TearDown() override {
        glUseProgram(0);
        SceneWindowTest::TearDown();
    }

    static GLuint build(const LightingShaders& shaders) {
        char complaint[4096] = "";
        const GLuint program = buildLightingProgram(shaders, complaint, sizeof complaint);
        EXPECT_NE(program, 0U) << complaint;
        return program;
    }

    static LabState stateOf(const LabCase& c) {
        const LabLinkReading reading = readLabLink(c.link);
        EXPECT_TRUE(reading.problems.empty())
            << c.name << ": " << describeLinkProblems(reading.problems);
        return reading.state;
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
const LabCase labCases[] = {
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

class LabStates : public LabProof, public ::testing::WithParamInterface<LabCase> {};

TEST_P(LabStates, FixedFunctionAndTheTwinDrawTheSamePicture) {
    const GLuint twin = build(lightingShaders(false));
    ASSERT_NE(twin, 0U);
    const LabState state = stateOf(GetParam());
    const Image fixedFunction = drawnBy(0, state);
    const Agreement agreement = agreementOf(fixedFunction, drawnBy(twin, state));
    glDeleteProgram(twin);
    printf("%s: %ld pixels differ, by %d levels at most\n", GetParam().name, agreement.any,
           agreement.largest);
    ASSERT_TRUE(hasAnyLitPixel(fixedFunction));
    EXPECT_EQ(agreement.beyond, 0) << "largest difference " << agreement.largest;
    EXPECT_LE(agreement.any, agreement.allowed);
}

INSTANTIATE_TEST_SUITE_P(Terms, LabStates, ::testing::ValuesIn(labCases),
                         [](const ::testing::TestParamInfo<LabCase>& info) {
                             return std::string(info.param.name);
                         });

// A term of the equation written wrongly: one piece of lighting.glsl
// replaced. Each is a mistake a port of fixed function makes.
struct WrongTerm {
    const char* name;
    const char* written;
    const char* wrongly;
};

const WrongTerm wrongTerms[] = {
    {"spot_exponent_ignored", "pow(max(alongAxis, 0.0), lights[i].spotExponent)", "1.0"},
    {"spot_cutoff_taken_as_radians", "cos(radians(lights[i].spotCutoff))",
     "cos(lights[i].spotCutoff)"},
    {"attenuation_left_off_the_ambient", "attenuation * spot * (ambient + diffuse + specular)",
     "spot * ambient + attenuation * spot * (diffuse + specular)"},
    {"directional_light_given_cone_and_fall_off", "if (positional) {", "if (true) {"},
    {"two_sided_without_the_reversed_normal",
     "lightingEquation(eye, -normal, back, lightModel, lights, term)",
     "lightingEquation(eye, normal, back, lightModel, lights, term)"},
    {"local_viewer_ignored", "lightModel.localViewer ? normalize(-eye) : vec3(0.0, 0.0, 1.0)",
     "vec3(0.0, 0.0, 1.0)"},
    {"specular_where_the_surface_faces_away", "if (facing > 0.0) {", "if (true) {"},
};

// Every wrong term breaks the rule in some state of the table; which state
// catches it, and by how much, is printed.
TEST_F(LabProof, AShaderWithAWrongTermIsCaught) {
    for (const WrongTerm& term : wrongTerms) {
        std::string equation = lightingEquation.text;
        const size_t at = equation.find(term.written);
        ASSERT_NE(at, std::string::npos) << term.name << ": the equation no longer says that";
        ASSERT_EQ(equation.find(term.written, at + 1), std::string::npos)
            << term.name << ": the equation says that twice";
        equation.replace(at, strlen(term.written), term.wrongly);
        LightingShaders shaders = lightingShaders(false);
        shaders.equation.text = equation.c_str();
        const GLuint wrong = build(shaders);
        ASSERT_NE(wrong, 0U) << term.name;

        const LabCase* worstCase = nullptr;
        Agreement worst{0, 0, 0, 0};
        for (const LabCase& c : labCases) {
            const LabState state = stateOf(c);
            const Agreement agreement = agreementOf(drawnBy(0, state), drawnBy(wrong, state));
            if (worstCase == nullptr || agreement.beyond > worst.beyond) {
                worst = agreement;
                worstCase = &c;
            }
        }
        glDeleteProgram(wrong);
        printf("%s: caught worst by %s, %ld pixels beyond %d level, by %d at most\n", term.name,
               worstCase->name, worst.beyond, allowedLevels, worst.largest);
        EXPECT_FALSE(worst.holds()) << term.name << " draws every state as fixed function does";
    }
}

// The equation fed from the lab's state as uniforms, as a renderer without
// fixed-function state feeds it, behind the twin's own stages: the lights
// in eye space by lightInEyeSpace, each object's material set before it is
// drawn. (The stages call litByGlState; here it reads the uniforms.)
const ShaderFile stateAsUniforms = {"lab state as uniforms", R"glsl(
uniform Light lights[3];
uniform Material frontMaterial;
uniform Material backMaterial;
uniform LightModel lightModel;
uniform bool normalizeNormals;

vec3 normalAsGlTakesIt(vec3 normal) {
    return normalizeNormals ? normalize(normal) : normal;
}

vec4 litByGlState(vec3 eye, vec3 normal, bool backFace, int term) {
    return lightingEquationOfFace(eye, normal, backFace, frontMaterial, backMaterial, lightModel,
                                  lights, term);
}
)glsl"};

void setUniform4(GLuint program, const std::string& name, const float* values) {
    glUniform4fv(glGetUniformLocation(program, name.c_str()), 1, values);
}
void setUniform1(GLuint program, const std::string& name, float value) {
    glUniform1f(glGetUniformLocation(program, name.c_str()), value);
}
void setUniformBool(GLuint program, const std::string& name, bool value) {
    glUniform1i(glGetUniformLocation(program, name.c_str()), value ? 1 : 0);
}

void setMaterial(GLuint program, const LabMaterial& m) {
    for (const char* face : {"frontMaterial.", "backMaterial."}) {
        const std::string f = face;
        setUniform4(program, f + "emission", m.emission);
        setUniform4(program, f + "ambient", m.ambient);
        setUniform4(program, f + "diffuse", m.diffuse);
        setUniform4(program, f + "specular", m.specular);
        setUniform1(program, f + "shininess", m.shininess);
    }
}

void setLights(GLuint program, const LabState& state, const float view[16]) {
    for (int i = 0; i < labLightCount; ++i) {
        const LabLight& l = state.lights[i];
        const LabEyeLight eye = lightInEyeSpace(state, i, view);
        const std::string light = "lights[" + std::to_string(i) + "].";
        setUniform4(program, light + "position", eye.position);
        setUniform4(program, light + "ambient", l.ambient);
        setUniform4(program, light + "diffuse", l.diffuse);
        setUniform4(program, light + "specular", l.specular);
        setUniformBool(program, light + "on", state.switches.lightOn[i]);
        glUniform3fv(glGetUniformLocation(program, (light + "spotDirection").c_str()), 1,
                     eye.spotDirection);
        setUniform1(program, light + "spotExponent", l.spotExponent);
        setUniform1(program, light + "spotCutoff", l.spotCutoff);
        setUniform1(program, light + "constantAttenuation", l.constantAttenuation);
        setUniform1(program, light + "linearAttenuation", l.linearAttenuation);
        setUniform1(program, light + "quadraticAttenuation", l.quadraticAttenuation);
    }
    setUniform4(program, "lightModel.ambient", state.lightModel.ambient);
    setUniformBool(program, "lightModel.localViewer", state.lightModel.localViewer);
    setUniformBool(program, "lightModel.twoSide", state.lightModel.twoSide);
    setUniformBool(program, "normalizeNormals", state.normalize);
}

struct Mode {
    const char* name;
    bool perPixel;
};

void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.name;
}

class LabStatesAsUniforms : public LabProof,
                            public ::testing::WithParamInterface<std::tuple<LabCase, Mode>> {
  protected:
    // The lab's calls make the geometry and GL's own switches (polygon
    // mode, culling, shade model); the lighting comes from the uniforms.
    Image drawnThroughUniforms(GLuint program, const LabState& state) {
        const GlCallList calls = labCalls(state);
        glUseProgram(program);
        runGlCalls(calls.setUp);
        glEnable(GL_VERTEX_PROGRAM_TWO_SIDE);
        int markersDrawn = 0;
        bool lightsSet = false;
        for (const GlCall& call : calls.frame) {
            // The first material is set once the view transform is made.
            if (!lightsSet && call.function == GlFunction::glMaterialfv) {
                float view[16];
                glGetFloatv(GL_MODELVIEW_MATRIX, view);
                setLights(program, state, view);
                lightsSet = true;
            }
            switch (call.function) {
                case GlFunction::drawMarkerSphere: {
                    int i = 0;
                    for (int seen = -1; i < labLightCount; ++i) {
                        const bool marked =
                            state.lights[i].position[3] != 0 && state.switches.lightOn[i];
                        seen += marked ? 1 : 0;
                        if (marked && seen == markersDrawn) {
                            break;
                        }
                    }
                    LabMaterial marker{};
                    for (int k = 0; k < 4; ++k) {
                        marker.emission[k] = state.lights[i].diffuse[k];
                    }
                    marker.ambient[3] = marker.diffuse[3] = marker.specular[3] = 1;
                    marker.shininess = state.material(LabObject::figure).shininess;
                    setMaterial(program, marker);
                    ++markersDrawn;
                    break;
                }
                case GlFunction::drawFloorQuad:
                    setMaterial(program, state.material(LabObject::floor));
                    break;
                case GlFunction::drawUprightCone:
                    setMaterial(program, state.material(LabObject::cone));
                    break;
                case GlFunction::drawMushroomCap:
                    setMaterial(program, state.material(LabObject::cap));
                    break;
                case GlFunction::drawEllipsoidFigure:
                    setMaterial(program, state.material(LabObject::figure));
                    break;
                default: break;
            }
            runGlCall(call);
        }
        glFinish();
        Image image = readFrame();
        glUseProgram(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return image;
    }
};

// Per vertex against fixed function itself; per pixel against the twin's
// per-pixel shader reading GL's state.
TEST_P(LabStatesAsUniforms, GiveGlsOwnPicture) {
    const LabCase& c = std::get<0>(GetParam());
    const Mode& mode = std::get<1>(GetParam());
    LightingShaders uniforms = lightingShaders(mode.perPixel);
    uniforms.state = stateAsUniforms;
    const GLuint fromUniforms = build(uniforms);
    const GLuint twin = mode.perPixel ? build(lightingShaders(true)) : 0;
    ASSERT_NE(fromUniforms, 0U);
    const LabState state = stateOf(c);
    const Image reference = drawnBy(twin, state);
    const Agreement agreement = agreementOf(reference, drawnThroughUniforms(fromUniforms, state));
    glDeleteProgram(fromUniforms);
    glDeleteProgram(twin);
    printf("%s %s: %ld pixels differ, by %d levels at most\n", c.name, mode.name, agreement.any,
           agreement.largest);
    EXPECT_EQ(agreement.beyond, 0) << "largest difference " << agreement.largest;
    EXPECT_LE(agreement.any, agreement.allowed);
}

const Mode modes[] = {{"per_vertex", false}, {"per_pixel", true}};

INSTANTIATE_TEST_SUITE_P(Terms, LabStatesAsUniforms,
                         ::testing::Combine(::testing::ValuesIn(labCases),
                                            ::testing::ValuesIn(modes)),
                         [](const ::testing::TestParamInfo<std::tuple<LabCase, Mode>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace

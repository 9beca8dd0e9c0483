// The lab's states drawn twice in one real context: by fixed-function GL
// making the lab's own call list, and by the GLSL twin's shader reading
// the same GL state. Each term the lab reaches, alone and together, must
// give the same picture by the twin's rule; a shader with one of those
// terms written wrongly must not.
#include "platform/gl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <tuple>

#include "lab/link.h"
#include "render/lighting_shader.h"
#include "support/lab_gl.h"
#include "support/lab_proof.h"
#include "support/scene_window.h"

namespace {

class LabStates : public LabProof, public ::testing::WithParamInterface<LabCase> {};

TEST_P(LabStates, FixedFunctionAndTheTwinDrawTheSamePicture) {
    const GLuint twin = build(lightingShaders(false));
    ASSERT_NE(twin, 0U);
    const LabState state = stateOf(GetParam());
    const Image fixedFunction = drawnBy(0, fixedFunctionStateOf(GetParam()));
    const Agreement agreement = agreementOf(fixedFunction, drawnBy(twin, state));
    glDeleteProgram(twin);
    printf("%s: %ld pixels differ, by %d levels at most\n", GetParam().name, agreement.any,
           agreement.largest);
    ASSERT_TRUE(hasAnyLitPixel(fixedFunction));
    EXPECT_EQ(agreement.beyond, 0) << "largest difference " << agreement.largest;
    EXPECT_LE(agreement.any, agreement.allowed);
}

INSTANTIATE_TEST_SUITE_P(Terms, LabStates, ::testing::ValuesIn(labCases), labCaseName);
INSTANTIATE_TEST_SUITE_P(Markers, LabStates, ::testing::ValuesIn(markerCases()), labCaseName);

// Where the table gives fixed function a stand-in, what Mesa draws at the
// limit itself, as the stand-in's comment says: a picture it draws alike
// from a state within its reach, or (0 times infinity, clamped) the
// stand-in's picture with some pixels gone white. The day Mesa draws a
// limit as GL's equation has it, this fails and the stand-in can go.
TEST_F(LabProof, MesaDepartsFromGlAtTheLimitsAsTheTableSays) {
    const struct {
        const char* name;
        const char* drawnAlike;  // nullptr: the stand-in, but for white pixels
    } departures[] = {
        {"far_positional_light",
         "wireframeMode=0&elevation=30&GL_LIGHT1.GL_POSITION=1e20,0,0,1&"
         "GL_LIGHT1.GL_DIFFUSE=0,0,0,1&GL_LIGHT1.GL_SPECULAR=0,0,0,1"},
        {"every_attenuation_zero", nullptr},
        // The light of no reach, its spot's lines those of the limit's.
        {"tiny_spot_direction",
         "wireframeMode=0&GL_LIGHT1.GL_SPOT_DIRECTION=1,-1,0&GL_LIGHT1.GL_SPOT_CUTOFF=50&"
         "GL_LIGHT1.GL_SPOT_EXPONENT=2&GL_LIGHT1.GL_CONSTANT_ATTENUATION=1e30"},
    };
    const GLuint twin = build(lightingShaders(false));
    ASSERT_NE(twin, 0U);
    for (const auto& departure : departures) {
        const LabCase* c =
            std::find_if(std::begin(labCases), std::end(labCases),
                         [&](const LabCase& k) { return strcmp(k.name, departure.name) == 0; });
        ASSERT_NE(c, std::end(labCases)) << departure.name;
        ASSERT_NE(c->fixedFunctionLink, nullptr) << departure.name;
        const Image atTheLimit = drawnBy(0, stateOf(*c));
        const Image standIn = drawnBy(0, fixedFunctionStateOf(*c));
        const Agreement fromTwin = agreementOf(atTheLimit, drawnBy(twin, stateOf(*c)));
        long lit = 0;
        long whiteInstead = 0;
        long otherwise = 0;
        const Image alike = departure.drawnAlike != nullptr
                                ? drawnBy(0, stateOf({c->name, departure.drawnAlike, nullptr}))
                                : standIn;
        for (int y = 0; y < atTheLimit.height; ++y) {
            for (int x = 0; x < atTheLimit.width; ++x) {
                const Pixel p = atTheLimit.at(x, y);
                const Pixel q = alike.at(x, y);
                lit += p.red + p.green + p.blue > 0 ? 1 : 0;
                if (p.red == q.red && p.green == q.green && p.blue == q.blue) {
                    continue;
                }
                const bool white = p.red == 255 && p.green == 255 && p.blue == 255;
                ++(white && departure.drawnAlike == nullptr ? whiteInstead : otherwise);
            }
        }
        printf(
            "%s: Mesa at the limit lights %ld pixels; against the twin %ld differ, %ld beyond "
            "%d level, by %d at most; %ld white where the stand-in is not\n",
            c->name, lit, fromTwin.any, fromTwin.beyond, allowedLevels, fromTwin.largest,
            whiteInstead);
        EXPECT_EQ(otherwise, 0) << c->name;
        EXPECT_GT(fromTwin.beyond, 0) << c->name << ": Mesa draws the limit as GL does now";
    }
    glDeleteProgram(twin);
}

// Every wrong term breaks the rule in some state of the table; which state
// catches it, and by how much, is printed.
TEST_F(LabProof, AShaderWithAWrongTermIsCaught) {
    for (const WrongTerm& term : wrongTerms) {
        std::string equation = lightingEquation.text;
        ASSERT_TRUE(writeWrongly(term, equation));
        LightingShaders shaders = lightingShaders(false);
        shaders.equation.text = equation.c_str();
        const GLuint wrong = build(shaders);
        ASSERT_NE(wrong, 0U) << term.name;

        const LabCase* worstCase = nullptr;
        Agreement worst{0, 0, 0, 0};
        for (const LabCase& c : labCases) {
            const Agreement agreement =
                agreementOf(drawnBy(0, fixedFunctionStateOf(c)), drawnBy(wrong, stateOf(c)));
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
            // The first material is set once the lights are sent: after
            // the view transform, or before it, where the view is not needed.
            if (!lightsSet && call.function == GlFunction::glMaterialfv) {
                float view[16];
                glGetFloatv(GL_MODELVIEW_MATRIX, view);
                setLights(program, state, view);
                lightsSet = true;
            }
            switch (objectDrawnBy(call.function)) {
                case LabHit::marker: {
                    if (call.function == GlFunction::drawSpotLines) {
                        break;  // in its marker's material
                    }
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
                case LabHit::floor: setMaterial(program, state.material(LabObject::floor)); break;
                case LabHit::cone: setMaterial(program, state.material(LabObject::cone)); break;
                case LabHit::cap: setMaterial(program, state.material(LabObject::cap)); break;
                case LabHit::figure: setMaterial(program, state.material(LabObject::figure)); break;
                case LabHit::background: break;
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
    const Image reference = drawnBy(twin, mode.perPixel ? state : fixedFunctionStateOf(c));
    const Agreement agreement = agreementOf(reference, drawnThroughUniforms(fromUniforms, state));
    glDeleteProgram(fromUniforms);
    glDeleteProgram(twin);
    printf("%s %s: %ld pixels differ, by %d levels at most\n", c.name, mode.name, agreement.any,
           agreement.largest);
    EXPECT_EQ(agreement.beyond, 0) << "largest difference " << agreement.largest;
    EXPECT_LE(agreement.any, agreement.allowed);
}

INSTANTIATE_TEST_SUITE_P(Terms, LabStatesAsUniforms,
                         ::testing::Combine(::testing::ValuesIn(labCases),
                                            ::testing::ValuesIn(modes)),
                         labCaseInModeName);
INSTANTIATE_TEST_SUITE_P(Markers, LabStatesAsUniforms,
                         ::testing::Combine(::testing::ValuesIn(markerCases()),
                                            ::testing::ValuesIn(modes)),
                         labCaseInModeName);

}  // namespace

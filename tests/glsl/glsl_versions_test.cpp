// The one lighting equation, put behind the version lines of the programs
// that share it: GLSL 3.30 core (vantrel-core) and ES 3.00 (the browser),
// compiled and linked in a real core-profile context, and the ES text also
// checked by glslangValidator, the reference compiler, which holds ES 3.00
// to its own rules rather than to a desktop driver's leniency.
#include "platform/gl.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "render/lighting_shader.h"
#include "support/program.h"

namespace {

// The equation's structs as uniforms of a program of one's own, the way a
// renderer that keeps no fixed-function state fills them.
const ShaderFile structsAsUniforms = {"uniforms", R"glsl(
uniform Light lights[3];
uniform Material material;
uniform LightModel lightModel;
)glsl"};

// Stages as small as will light: the equation in the vertex stage, or in
// the fragment stage.
const ShaderFile litVertex = {"lit vertex", R"glsl(
uniform mat4 modelView;
uniform mat4 projection;
in vec4 vertex;
in vec3 vertexNormal;
out vec4 color;
void main() {
    vec4 eye = modelView * vertex;
    color = litColor(eye.xyz, normalize(mat3(modelView) * vertexNormal), material, lightModel,
                     lights);
    gl_Position = projection * eye;
}
)glsl"};
const ShaderFile colorFragment = {"color fragment", R"glsl(
in vec4 color;
out vec4 fragmentColor;
void main() {
    fragmentColor = color;
}
)glsl"};
const ShaderFile passingVertex = {"passing vertex", R"glsl(
uniform mat4 modelView;
uniform mat4 projection;
in vec4 vertex;
in vec3 vertexNormal;
out vec3 eye;
out vec3 normal;
void main() {
    eye = (modelView * vertex).xyz;
    normal = mat3(modelView) * vertexNormal;
    gl_Position = projection * vec4(eye, 1.0);
}
)glsl"};
const ShaderFile litFragment = {"lit fragment", R"glsl(
in vec3 eye;
in vec3 normal;
out vec4 fragmentColor;
void main() {
    fragmentColor = litColor(eye, normalize(normal), material, lightModel, lights);
}
)glsl"};

// The lab's stage: every term, both faces' materials, per pixel.
const ShaderFile everyTermFragment = {"every term fragment", R"glsl(
uniform Material backMaterial;
in vec3 eye;
in vec3 normal;
out vec4 fragmentColor;
void main() {
    fragmentColor = lightingEquationOfFace(eye, normalize(normal), !gl_FrontFacing, material,
                                           backMaterial, lightModel, lights, everyTerm);
}
)glsl"};

struct VersionCase {
    const char* name;
    const char* version;  // the lines in front of everything else
    bool perPixel;
    bool everyTerm;  // the lab's full equation rather than vantrel's terms
};

void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.name;
}

// ES has no default precision for floats in the fragment stage.
const char* const glsl330 = "#version 330 core\n";
const char* const essl300 = "#version 300 es\nprecision highp float;\n";

const VersionCase versionCases[] = {
    {"core_330_per_vertex", glsl330, false, false}, {"core_330_per_pixel", glsl330, true, false},
    {"core_330_every_term", glsl330, true, true},   {"es_300_per_vertex", essl300, false, false},
    {"es_300_per_pixel", essl300, true, false},     {"es_300_every_term", essl300, true, true},
};

LightingShaders shadersFor(const VersionCase& c) {
    if (c.everyTerm) {
        return {c.version,     lightingEquation,  structsAsUniforms,
                passingVertex, everyTermFragment, true};
    }
    if (c.perPixel) {
        return {c.version, lightingEquation, structsAsUniforms, passingVertex, litFragment, true};
    }
    return {c.version, lightingEquation, structsAsUniforms, litVertex, colorFragment, false};
}

// One freeglut window with a 3.3 core-profile context for the whole run:
// the toolkit takes the context version before its first window only.
class EquationIn : public ::testing::TestWithParam<VersionCase> {
  protected:
    static void SetUpTestSuite() {
        int argc = 1;
        char name[] = "glsl_versions_test";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitContextVersion(3, 3);
        glutInitContextProfile(GLUT_CORE_PROFILE);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        window = glutCreateWindow("Vantrel core");
    }
    static void TearDownTestSuite() { glutDestroyWindow(window); }

    static int window;
};
int EquationIn::window = 0;

TEST_P(EquationIn, CompilesAndLinksInACoreContext) {
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    ASSERT_EQ(profile & GL_CONTEXT_CORE_PROFILE_BIT, GL_CONTEXT_CORE_PROFILE_BIT)
        << "not a core-profile context: " << glGetString(GL_VERSION);

    char complaint[4096] = "";
    const GLuint program =
        buildLightingProgram(shadersFor(GetParam()), complaint, sizeof complaint);
    ASSERT_NE(program, 0U) << complaint;
    // The names a renderer sets its uniforms by, which the equation's
    // structs decide: a field renamed there compiles everywhere, and leaves
    // vantrel-core setting a uniform that is not there.
    for (const char* uniform :
         {"lights[0].position", "lights[2].ambient", "lights[1].diffuse", "lights[2].specular",
          "lights[2].on", "material.emission", "material.ambient", "material.diffuse",
          "material.specular", "material.shininess", "lightModel.ambient"}) {
        EXPECT_NE(glGetUniformLocation(program, uniform), -1)
            << uniform << " is not in the program";
    }
    // And those the lab sets for the terms vantrel never uses.
    if (GetParam().everyTerm) {
        for (const char* uniform :
             {"lights[1].spotDirection", "lights[0].spotExponent", "lights[2].spotCutoff",
              "lights[0].constantAttenuation", "lights[1].linearAttenuation",
              "lights[2].quadraticAttenuation", "lightModel.localViewer", "lightModel.twoSide",
              "backMaterial.diffuse", "backMaterial.shininess"}) {
            EXPECT_NE(glGetUniformLocation(program, uniform), -1)
                << uniform << " is not in the program";
        }
    }
    glDeleteProgram(program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Versions, EquationIn, ::testing::ValuesIn(versionCases),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                             return std::string(info.param.name);
                         });

// The stage that lights, written out as one file the way the context gets
// it, for glslangValidator to compile as ES 3.00.
TEST(EquationInEs300, PassesTheReferenceCompiler) {
    for (const VersionCase& c : versionCases) {
        if (c.version != essl300) {
            continue;
        }
        const LightingShaders shaders = shadersFor(c);
        const ShaderFile& stage = c.perPixel ? shaders.fragment : shaders.vertex;
        const std::string path = std::string(::testing::TempDir()) + "vantrel_" + c.name +
                                 std::to_string(getpid()) + (c.perPixel ? ".frag" : ".vert");
        std::ofstream(path) << shaders.version << explainedTerms.text << shaders.equation.text
                            << shaders.state.text << (c.perPixel ? "" : shaders.vertexShared.text)
                            << stage.text;
        std::string output;
        const int status = runCommand({VANTREL_GLSLANG_VALIDATOR, path}, &output);
        std::remove(path.c_str());
        EXPECT_EQ(status, 0) << c.name << ":\n" << output;
    }
}

// What contexts answer to GL_SHADING_LANGUAGE_VERSION, and whether the
// twin's GLSL 1.20 runs there. The twin's window is never a core-profile
// one, so a later desktop version means its language takes 1.20 too.
struct VersionString {
    const char* reads;  // nullptr: glGetString's answer without a context
    bool runs;
    const char* why;
};

const VersionString versionStrings[] = {
    {"1.20", true, "Apple's legacy context: exactly the version the twin needs"},
    {"1.20 NVIDIA via Cg compiler", true, "an old NVIDIA driver: vendor's words after the number"},
    {"1.10", false, "OpenGL 2.0's GLSL: no 1.20 in it"},
    {"1.10 NVIDIA via Cg compiler", false,
     "an NVIDIA driver of OpenGL 2.0: words do not lift the number"},
    {"1.30", true, "OpenGL 3.0's compatibility context"},
    {"4.10", true, "4.1 of a compatibility context: the minor counts only for 1.x"},
    {"4.50", true, "Mesa's llvmpipe here"},
    {"4.60 NVIDIA", true, "a current NVIDIA driver"},
    {"4.60 - Build 31.0.101.2111", true, "Intel's driver on Windows"},
    {"2.0", true, "no such GLSL, but any major above 1 is later than 1.20"},
    {"OpenGL ES GLSL ES 3.00", false, "ES: none of the fixed-function state the twin reads"},
    {"OpenGL ES GLSL ES 1.00", false, "ES 2.0's, older still"},
    {"", false, "an empty answer"},
    {"garbage", false, "no number at all"},
    {"1", false, "no minor: not a version GL writes"},
    {nullptr, false, "no answer: no context, or an error"},
};

TEST(VersionCheck, TakesDesktopGlsl120AndLaterOnly) {
    for (const VersionString& version : versionStrings) {
        EXPECT_EQ(runsGlsl120(version.reads), version.runs)
            << '"' << (version.reads != nullptr ? version.reads : "(null)")
            << "\": " << version.why;
    }
}

}  // namespace

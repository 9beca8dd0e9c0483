/*
 * Turns the lab's state into the inputs of a lighting program and finds the uniforms of the
 * result. coreProgramKeyOf reduces the state to switches, packedKey makes them the number
 * core/programs.cpp looks up among its kept programs, and where none matches, coreProgramPrelude
 * writes the same switches as GLSL constants before buildCoreProgram compiles, links and asks for
 * locations. A switch added to the key belongs in the packing too, or two states would share one
 * program. Building a program and asking for the target count need a current GL context.
 */
#include "core/shaders.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "glsl/float_target.h"

// The platform's GLSL for vantrel-core (platform/gl.h): 3.30 core on
// the desktop, ES 3.00 in the web page. Lighting runs per vertex, as in
// fixed-function GL, or per pixel.
LightingShaders coreShaders(bool perPixel) {
    // The prelude is not among these values: build in core/programs.cpp sets it on its own copy,
    // so one set of texts serves every state.
    if (perPixel) {
        return {coreGlslVersion,          lightingEquation,           coreStateShader,
                corePerPixelVertexShader, corePerPixelFragmentShader, true,
                coreEdgesShader};
    }
    return {coreGlslVersion,  lightingEquation,   coreStateShader,
            coreVertexShader, coreFragmentShader, false,
            coreEdgesShader};
}

// Which way each light is: positional or directional, with a cone. A cone
// is keyed whatever the light's place: that a directional light has none is
// the equation's to say.
CoreProgramKey coreProgramKeyOf(const LabState& lab, bool provokingColorOnly, bool explaining) {
    const LabSwitches& s = lab.switches;
    CoreProgramKey key{};
    key.perPixel = lab.perPixel;
    for (int i = 0; i < lightCount; ++i) {
        const LabLight& l = lab.lights[i];
        key.lightOn[i] = s.lightOn[i];
        // w alone decides: (0, 0, 1, 0) is directional, and a w of 1 makes the same light
        // positional.
        key.positional[i] = l.position[3] != 0;
        // Compared exactly, as 180 is GL's value for a light without a cone: 179.5 already gives a
        // spotlight's program.
        key.spot[i] = l.spotCutoff != 180;
    }
    key.localViewer = lab.lightModel.localViewer;
    key.twoSide = lab.lightModel.twoSide;
    key.normalize = lab.normalize;
    const bool wireframe = s.wireframeMode == 1;
    // provokingColorOnly flattens a smoothly shaded state as well, but per pixel it changes
    // nothing, so both values then give the same key.
    key.flatShading = !lab.perPixel && (!s.smoothShading || provokingColorOnly);
    // Per pixel no colour is held at a vertex: the shade model has nothing
    // to act on, and no edge takes its provoking vertex's.
    key.litAtProvokingVertex = wireframe && !s.smoothShading && !lab.perPixel;
    key.cullEdgesFacingAway = wireframe && s.cullBackFaces == 1;
    // Follows from the switches above. Smooth, unculled, one-sided wireframe leaves it false;
    // turning on twoSide alone makes it true.
    key.edgesFaceTheirPolygon =
        wireframe && (key.cullEdgesFacingAway || key.litAtProvokingVertex || key.twoSide);
    key.explaining = explaining;
    return key;
}

// One bit a switch, the first added ending up highest: 1 + 3 * 3 + 8 = 18 bits for three lights,
// so no two keys collide in 32. A key with only perPixel set packs to 1 << 17, one with only
// explaining set to 1. The order is free, but every switch must be added once.
uint32_t packedKey(const CoreProgramKey& key) {
    uint32_t packed = 0;
    auto add = [&packed](bool bit) { packed = packed << 1U | (bit ? 1U : 0U); };
    add(key.perPixel);
    for (int i = 0; i < lightCount; ++i) {
        add(key.lightOn[i]);
        add(key.positional[i]);
        add(key.spot[i]);
    }
    for (const bool bit :
         {key.localViewer, key.twoSide, key.normalize, key.flatShading, key.litAtProvokingVertex,
          key.cullEdgesFacingAway, key.edgesFaceTheirPolygon, key.explaining}) {
        add(bit);
    }
    return packed;
}

// A limit of 16 gives 8, since the fragment stage has no more outputs; should the query write
// nothing, the 0 above becomes 4, the least GL promises.
int coreExplainedTargets() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &most);
    return std::clamp(static_cast<int>(most), 4, floatTargetColorsMost);
}

static const char* glslBool(bool value) {
    return value ? "true" : "false";
}

// Into a buffer of the caller's: a program is built while frames are drawn,
// and nothing a frame runs allocates.
int coreProgramPrelude(const CoreProgramKey& key, char* prelude, int size) {
    // Each light's switch of one kind, as a GLSL array.
    char lists[3][48];
    // Pointers to whole arrays, in the order of the three %s that open the format below; swapping
    // two would still compile and give lights each other's switches.
    const bool(*const kinds[3])[lightCount] = {&key.lightOn, &key.positional, &key.spot};
    for (int k = 0; k < 3; ++k) {
        const bool(&values)[lightCount] = *kinds[k];
        // The longest list, three times false, takes 28 characters and the closing zero, well
        // within 48.
        snprintf(lists[k], sizeof lists[k], "bool[3](%s, %s, %s)", glslBool(values[0]),
                 glslBool(values[1]), glslBool(values[2]));
    }
    return snprintf(prelude, static_cast<size_t>(size),
                    "const bool stateLightOn[3] = %s;\n"
                    "const bool statePositional[3] = %s;\n"
                    "const bool stateSpot[3] = %s;\n"
                    "const bool stateLocalViewer = %s;\n"
                    "const bool stateTwoSide = %s;\n"
                    "const bool normalizeNormals = %s;\n"
                    "const bool flatShading = %s;\n"
                    "const bool litAtProvokingVertex = %s;\n"
                    "const bool cullEdgesFacingAway = %s;\n"
                    "const bool edgesFaceTheirPolygon = %s;\n"
                    "const bool explaining = %s;\n"
                    "#define explainedTargets %d\n",
                    lists[0], lists[1], lists[2], glslBool(key.localViewer), glslBool(key.twoSide),
                    glslBool(key.normalize), glslBool(key.flatShading),
                    glslBool(key.litAtProvokingVertex), glslBool(key.cullEdgesFacingAway),
                    glslBool(key.edgesFaceTheirPolygon), glslBool(key.explaining),
                    key.explaining && key.perPixel ? coreExplainedTargets() : 1);
}

// A name the linked program does not use gives -1, which glUniform calls ignore, so a uniform
// dropped by the linker needs no check here or when values are set.
static GLint uniformOf(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

// lights[i].field: the structs' members are uniforms of their own.
static GLint lightUniform(GLuint program, int i, const char* field) {
    // The longest name, lights[2].quadraticAttenuation, has 30 characters.
    char name[64];
    snprintf(name, sizeof name, "lights[%d].%s", i, field);
    return uniformOf(program, name);
}

static void findUniforms(GLuint program, CoreUniforms& u) {
    for (int i = 0; i < lightCount; ++i) {
        // Filled by position, so the order must stay that of LightUniforms: every member is a
        // GLint, and the compiler would not notice two exchanged. The material below depends on
        // its struct's order in the same way.
        u.lights[i] = {lightUniform(program, i, "position"),
                       lightUniform(program, i, "ambient"),
                       lightUniform(program, i, "diffuse"),
                       lightUniform(program, i, "specular"),
                       lightUniform(program, i, "on"),
                       lightUniform(program, i, "spotDirection"),
                       lightUniform(program, i, "spotExponent"),
                       lightUniform(program, i, "spotCutoff"),
                       lightUniform(program, i, "constantAttenuation"),
                       lightUniform(program, i, "linearAttenuation"),
                       lightUniform(program, i, "quadraticAttenuation")};
    }
    u.material = {uniformOf(program, "material.emission"), uniformOf(program, "material.ambient"),
                  uniformOf(program, "material.diffuse"), uniformOf(program, "material.specular"),
                  uniformOf(program, "material.shininess")};
    u.lightModelAmbient = uniformOf(program, "lightModel.ambient");
    u.localViewer = uniformOf(program, "lightModel.localViewer");
    u.twoSide = uniformOf(program, "lightModel.twoSide");
    u.modelView = uniformOf(program, "modelView");
    u.modelViewProjection = uniformOf(program, "modelViewProjection");
    u.normalMatrix = uniformOf(program, "normalMatrix");
    u.explainedTerms = uniformOf(program, "explainedTerms");
    u.explainedTermCount = uniformOf(program, "explainedTermCount");
    u.drawnObject = uniformOf(program, "drawnObject");
}

// On failure `uniforms` is left as it was. On success the caller owns the program and has to
// delete it; the locations hold for this program only, so the two are kept together.
GLuint buildCoreProgram(const LightingShaders& shaders, CoreUniforms& uniforms, char* complaint,
                        int complaintSize) {
    const GLuint program = buildLightingProgram(shaders, complaint, complaintSize);
    if (program == 0) {
        return 0;
    }
    findUniforms(program, uniforms);
    return program;
}

// vantrel-core drawing the lab's states: each state of the lab's table
// drawn in a core-profile debug context by the core renderer, against
// fixed-function GL making the lab's own call list in a window beside it
// (per vertex), or against the twin's per-pixel shader reading that GL
// state (per pixel). The two pictures agree by the twin's rule, with not
// one message from the debug context; and the core renderer built with a
// wrong term of the equation must not pass.
#include "platform/gl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

#include "core/renderer.h"
#include "lab/scene_switches.h"
#include "render/lighting_shader.h"
#include "scene/scene_state.h"
#include "support/core_lab.h"

namespace {

// States where two surfaces lie at one depth: the cone's base in the
// floor's plane, seen from below with culling off, and in wireframe the
// edge a polygon seen from the front shares with one seen from behind,
// each in its own colour once lighting is two-sided. Which one a pixel
// shows is down to the last bit of each renderer's arithmetic, and the
// core renderer works its matrices out with GLM, not on GL's matrix stack.
// There as many as 0.1% of the pixels may be beyond the level; a wrong
// term gives thousands.
const char* const statesWithDepthTies[] = {"lit_from_below_two_sided", "together",
                                           "together_wireframe", "two_sided_wireframe_from_below"};
constexpr double allowedShareAtTies = 0.001;

bool agrees(const LabCase& c, const Agreement& agreement) {
    for (const char* name : statesWithDepthTies) {
        if (strcmp(name, c.name) == 0) {
            return agreement.beyond <= static_cast<long>(allowedShareAtTies * 640 * 360);
        }
    }
    return agreement.holds();
}

class CoreLabStates : public CoreLab,
                      public ::testing::WithParamInterface<std::tuple<LabCase, Mode>> {};

TEST_P(CoreLabStates, AreDrawnAsGlDrawsThem) {
    const LabCase& c = std::get<0>(GetParam());
    const Mode& mode = std::get<1>(GetParam());
    LabState state = stateOf(c);
    state.perPixel = mode.perPixel;
    const Image reference = referenceOf(state, &c);
    const Agreement agreement = agreementOf(reference, coreFrameOf(state));
    printf("%s %s: %ld pixels differ, by %d levels at most\n", c.name, mode.name, agreement.any,
           agreement.largest);
    ASSERT_TRUE(hasAnyLitPixel(reference));
    EXPECT_TRUE(agrees(c, agreement))
        << agreement.beyond << " pixels beyond " << allowedLevels << " level, " << agreement.any
        << " differing; largest difference " << agreement.largest;
}

INSTANTIATE_TEST_SUITE_P(Terms, CoreLabStates,
                         ::testing::Combine(::testing::ValuesIn(labCases),
                                            ::testing::ValuesIn(modes)),
                         labCaseInModeName);
INSTANTIATE_TEST_SUITE_P(Markers, CoreLabStates,
                         ::testing::Combine(::testing::ValuesIn(markerCases()),
                                            ::testing::ValuesIn(modes)),
                         labCaseInModeName);

// The core renderer with one term of the equation written wrongly, in each
// way of lighting, breaks the rule in some state of the table: which state
// catches it, and by how much, is printed.
class CoreLabWrongTerms : public CoreLab, public ::testing::WithParamInterface<Mode> {};

TEST_P(CoreLabWrongTerms, AreCaught) {
    const Mode& mode = GetParam();
    for (const WrongTerm& term : wrongTerms) {
        std::string equation = lightingEquation.text;
        ASSERT_TRUE(writeWrongly(term, equation));
        LightingShaders shaders = coreShaders(mode.perPixel);
        shaders.equation.text = equation.c_str();
        ASSERT_TRUE(replaceCoreProgram(shaders, mode.perPixel)) << term.name;

        const LabCase* worstCase = nullptr;
        Agreement worst{0, 0, 0, 0};
        int catching = 0;
        for (const LabCase& c : labCases) {
            LabState state = stateOf(c);
            state.perPixel = mode.perPixel;
            const Agreement agreement = agreementOf(referenceOf(state, &c), coreFrameOf(state));
            catching += agrees(c, agreement) ? 0 : 1;
            if (worstCase == nullptr || agreement.beyond > worst.beyond) {
                worst = agreement;
                worstCase = &c;
            }
        }
        printf(
            "%s %s: caught by %d states, worst by %s, %ld pixels beyond %d level, by %d at "
            "most\n",
            term.name, mode.name, catching, worstCase->name, worst.beyond, allowedLevels,
            worst.largest);
        EXPECT_GT(catching, 0) << term.name << " draws every state as GL does";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CoreLabWrongTerms, ::testing::ValuesIn(modes),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

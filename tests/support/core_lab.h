// The lab's states drawn by vantrel-core's renderer in a core-profile debug
// context, beside the window where fixed-function GL and the twin draw
// them: the fixture of the tests that hold the core renderer to those two.
#pragma once

#include "platform/gl.h"

#include <gtest/gtest.h>

#include <string>

#include "core/renderer.h"
#include "lab/scene_switches.h"
#include "render/lighting_shader.h"
#include "scene/scene_state.h"
#include "support/core_window.h"
#include "support/lab_proof.h"

class CoreLab : public LabProof {
  protected:
    void SetUp() override {
        LabProof::SetUp();
        std::string why;
        coreWindow = openCoreWindow("Vantrel core", 10, 460, why);
        ASSERT_NE(coreWindow, 0) << why;
        glutSetWindow(window);
    }
    void TearDown() override {
        if (coreWindow != 0) {
            glutDestroyWindow(coreWindow);
            glutSetWindow(window);
        }
        LabProof::TearDown();
    }

    // The state drawn by the core renderer as vantrel-core draws a frame:
    // the scene is given the state's switches first, as the keys would have
    // set them, since every frame takes the scene's switches.
    Image coreFrameOf(const LabState& state) {
        glutSetWindow(coreWindow);
        coreRenderer.lab = state;
        applySwitches(state.switches, scene);
        drawCoreFrame();
        Image image = readBackBuffer();
        const DebugMessages messages = takeDebugMessages();
        EXPECT_EQ(messages.errors, 0) << (messages.lines.empty() ? "" : messages.lines[0]);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glutSetWindow(window);
        return image;
    }

    // What the core renderer is held to: fixed function per vertex (given
    // the case's stand-in where it has one), the twin's per-pixel shader per
    // pixel.
    Image referenceOf(const LabState& state, const LabCase* c = nullptr) {
        if (!state.perPixel) {
            return drawnBy(0, c != nullptr ? fixedFunctionStateOf(*c) : state);
        }
        const GLuint twin = build(lightingShaders(true));
        Image image = drawnBy(twin, state);
        glDeleteProgram(twin);
        return image;
    }

    // Puts `shaders` in place of the core renderer's for one way of
    // lighting: every program it makes from now on is made from them. False,
    // with a failure, if they do not build. The texts are kept here, as
    // long as the renderer may build from them.
    bool replaceCoreProgram(const LightingShaders& shaders, bool perPixel) {
        glutSetWindow(coreWindow);
        ReplacedShaders& kept = replaced[perPixel ? 1 : 0];
        kept.equation = shaders.equation.text;
        kept.state = shaders.state.text;
        kept.vertex = shaders.vertex.text;
        kept.fragment = shaders.fragment.text;
        LightingShaders keptShaders = shaders;
        keptShaders.equation.text = kept.equation.c_str();
        keptShaders.state.text = kept.state.c_str();
        keptShaders.vertex.text = kept.vertex.c_str();
        keptShaders.fragment.text = kept.fragment.c_str();
        const bool built = useCoreShaders(keptShaders, perPixel);
        EXPECT_TRUE(built) << coreRenderer.complaint;
        glutSetWindow(window);
        return built;
    }

    struct ReplacedShaders {
        std::string equation, state, vertex, fragment;
    };
    ReplacedShaders replaced[2];
    int coreWindow = 0;
};

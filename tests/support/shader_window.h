// A real window for the GLSL twin's shaders beside fixed-function GL, and
// the rule their pictures are held to.
#pragma once

#include <gtest/gtest.h>

#include "glsl/shader_program.h"
#include "render/lighting_shader.h"
#include "support/scene_window.h"

// Fixed-function GL and the shader may round a channel differently: by one
// level at most, in at most 0.05% of the pixels.
constexpr int allowedLevels = 1;
constexpr double allowedShare = 0.0005;

class ShaderWindowTest : public SceneWindowTest {
  protected:
    void SetUp() override {
        SceneWindowTest::SetUp();
        ASSERT_TRUE(hasGlsl120()) << "no GLSL 1.20 in this context";
    }
    void TearDown() override {
        glUseProgram(0);
        SceneWindowTest::TearDown();
    }

    // The program, or 0 with GL's log as a test failure.
    static GLuint build(const LightingShaders& shaders) {
        char complaint[4096] = "";
        const GLuint program = buildLightingProgram(shaders, complaint, sizeof complaint);
        EXPECT_NE(program, 0U) << complaint;
        return program;
    }
};

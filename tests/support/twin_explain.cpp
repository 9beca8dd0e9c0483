#include "support/twin_explain.h"

#include <cmath>

#include "support/lab_gl.h"
#include "render/lighting_shader.h"
#include "lab/explained_terms.h"

static LabHit hitOf(GlFunction function) {
    switch (function) {
        case GlFunction::drawMarkerSphere: return LabHit::marker;
        case GlFunction::drawFloorQuad: return LabHit::floor;
        case GlFunction::drawUprightCone: return LabHit::cone;
        case GlFunction::drawMushroomCap: return LabHit::cap;
        case GlFunction::drawEllipsoidFigure: return LabHit::figure;
        default: return LabHit::background;
    }
}

// One term at the pixel: the whole frame drawn, only the pixel kept.
static void drawTerm(GLuint program, const GlCallList& calls, int term, float value[4], int x,
                     int y) {
    glUniform1i(glGetUniformLocation(program, "explainedTerm"), term);
    runGlCalls(calls.setUp);
    tellShaderWhichLightsAreOn(program);
    const GLint object = glGetUniformLocation(program, "drawnObject");
    for (const GlCall& call : calls.frame) {
        const LabHit hit = hitOf(call.function);
        if (hit != LabHit::background) {
            glUniform1f(object, static_cast<float>(hit));
        }
        runGlCall(call);
    }
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, value);
}

PixelExplanation explainPixel(GLuint perPixel, const LabState& state, int x, int y) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);

    // A float target the size of the viewport, so that the frame's
    // projection and pixels are the same; only the one pixel is drawn.
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA32F, viewport[2], viewport[3]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, viewport[2], viewport[3]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0] + x, viewport[1] + y, 1, 1);
    glUseProgram(perPixel);

    const GlCallList calls = labCalls(state);
    PixelExplanation e{};
    float v[4];
    drawTerm(perPixel, calls, explained::object, v, x, y);
    e.hit = static_cast<LabHit>(static_cast<int>(std::lround(v[0])));
    readExplainedTerms(e, state.switches.lightOn, [&](int term, float value[4]) {
        drawTerm(perPixel, calls, term, value, x, y);
    });

    glUniform1i(glGetUniformLocation(perPixel, "explainedTerm"), 0);
    glUseProgram(static_cast<GLuint>(previousProgram));
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &framebuffer);
    return e;
}

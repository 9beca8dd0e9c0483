/*
 * Finds out how the shader arrives at one pixel by drawing the lab's frame again for each term
 * into a float target and reading that pixel back. A scissor keeps the drawing to the pixel, while
 * the full-size target keeps the projection unchanged. The object is found first, then the terms,
 * and explainFactors completes the result from them.
 */
#include "support/twin_explain.h"

#include <cmath>

#include "glsl/float_target.h"
#include "lab/explained_terms.h"
#include "render/lighting_shader.h"
#include "support/lab_gl.h"

// One term at the pixel: the whole frame drawn, only the pixel kept.
static void drawTerm(GLuint program, const GlCallList& calls, int term, float value[4], int x,
                     int y) {
    // glUniform calls act on the program in use, so `program` must be the current one.
    glUniform1i(glGetUniformLocation(program, "explainedTerm"), term);
    runGlCalls(calls.setUp);
    tellShaderWhichLightsAreOn(program);
    const GLint object = glGetUniformLocation(program, "drawnObject");
    for (const GlCall& call : calls.frame) {
        const LabHit hit = objectDrawnBy(call.function);
        // Set before the call that draws the object. Calls that draw none leave the number as it
        // was.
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
    FloatTarget target{};
    makeFloatTarget(target, viewport[2], viewport[3]);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0] + x, viewport[1] + y, 1, 1);
    glUseProgram(perPixel);

    const GlCallList calls = labCalls(state);
    PixelExplanation e{};
    float v[4];
    drawTerm(perPixel, calls, explained::objectTerm, v, x, y);
    // The shader can only give the object as a float; rounding brings back the whole number of the
    // enum.
    e.hit = static_cast<LabHit>(static_cast<int>(std::lround(v[0])));
    readExplainedTerms(e, state.switches.lightOn, 1,
                       [&](const int* terms, int /*count: 1*/, float(*values)[4]) {
                           drawTerm(perPixel, calls, terms[0], values[0], x, y);
                       });
    explainFactors(e, state);

    // Back to 0 while perPixel is still in use; after the next line the call would reach another
    // program.
    glUniform1i(glGetUniformLocation(perPixel, "explainedTerm"), 0);
    glUseProgram(static_cast<GLuint>(previousProgram));
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    deleteFloatTarget(target);
    return e;
}

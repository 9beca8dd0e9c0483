/*
 * Makes and frees an offscreen framebuffer of 32-bit float colour renderbuffers with a depth
 * buffer.
 */
#include "glsl/float_target.h"

// The target must hold nothing yet, as its names are overwritten. After a false return they are
// still in `t`, for deleteFloatTarget to free.
bool makeFloatTarget(FloatTarget& t, int width, int height, int colors) {
    t.colorCount = colors;
    t.width = width;
    t.height = height;
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glGenRenderbuffers(colors, t.colors);
    for (int k = 0; k < colors; ++k) {
        glBindRenderbuffer(GL_RENDERBUFFER, t.colors[k]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA32F, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + k),
                                  GL_RENDERBUFFER, t.colors[k]);
    }
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Reads colorCount before clearing it; on a zeroed target GL ignores the zero names, so deleting
// twice does no harm.
void deleteFloatTarget(FloatTarget& t) {
    glDeleteRenderbuffers(t.colorCount, t.colors);
    glDeleteRenderbuffers(1, &t.depth);
    glDeleteFramebuffers(1, &t.framebuffer);
    t = FloatTarget{};
}

/*
 * Chooses where a frame is drawn and brings the result to the window. begin works out the scaled
 * size and sample count, reuses or rebuilds the buffers, and binds the one to draw into; finish
 * must follow it, since it relies on the sizes and the direct flag begin stored. Drawing straight
 * to the window needs no buffers, so they are freed in that case.
 */
#include "engine/render/gl/GlTarget.h"

#include <algorithm>
#include <cmath>

namespace hari::gl {

GlTarget::GlTarget() { glGetIntegerv(GL_MAX_SAMPLES, &maxSamples); }

GlTarget::~GlTarget() { release(); }

void GlTarget::release() {
    if (!allocated)
        return;
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(2, colour);
    glDeleteRenderbuffers(2, depth);
    allocated = false;
}

// Buffer 0 is the multisampled one drawn into; buffer 1 the plain one it resolves to, which
// is drawn into directly when there is no multisampling.
void GlTarget::allocate() {
    glGenFramebuffers(2, framebuffers);
    glGenRenderbuffers(2, colour);
    glGenRenderbuffers(2, depth);
    for (int i = 0; i < 2; ++i) {
        // A count of 0 gives ordinary single-sampled storage, so one call serves both buffers.
        // Without multisampling, buffer 0 keeps its names but gets no storage.
        const int count = i == 0 ? samples : 0;
        if (i == 0 && count == 0)
            continue;
        glBindRenderbuffer(GL_RENDERBUFFER, colour[i]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth[i]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[i]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour[i]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth[i]);
    }
    allocated = true;
}

void GlTarget::begin(int newWindowWidth, int newWindowHeight, float scale, int newSamples) {
    // Rounds to the nearest pixel and never goes below 1: a width of 1281 at scale 0.5 gives 641,
    // and a width of 0 gives 1.
    const int scaledWidth = std::max(1, static_cast<int>(std::lround(newWindowWidth * scale)));
    const int scaledHeight = std::max(1, static_cast<int>(std::lround(newWindowHeight * scale)));
    // Storage with more samples than the driver offers would fail, so the request is capped.
    const int clampedSamples = std::min(newSamples, static_cast<int>(maxSamples));
    windowWidth = newWindowWidth;
    windowHeight = newWindowHeight;
    direct = clampedSamples == 0 && scaledWidth == windowWidth && scaledHeight == windowHeight;
    if (direct) {
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        return;
    }
    // The clamped count is compared, not the requested one; otherwise a request above the limit
    // would rebuild the buffers every frame.
    if (!allocated || scaledWidth != width || scaledHeight != height || clampedSamples != samples) {
        release();
        width = scaledWidth;
        height = scaledHeight;
        samples = clampedSamples;
        allocate();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[samples > 0 ? 0 : 1]);
    glViewport(0, 0, width, height);
}

void GlTarget::finish() {
    if (!direct) {
        if (samples > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
            // Resolving samples needs source and destination rectangles of the same size, so
            // stretching to the window is left to the second blit.
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[1]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
}

} // namespace hari::gl

/*
 * Keeps a depth texture that holds one square per slice in a row, and the framebuffer that draws
 * into it. A pass calls begin, then selectSlice before drawing each slice; bind later hands the
 * texture to a shader. The map's framebuffer stays bound after begin, so the caller has to bind
 * another before drawing elsewhere.
 */
#include "engine/render/gl/GlShadowMap.h"

namespace hari::gl {

GlShadowMap::~GlShadowMap() { release(); }

void GlShadowMap::release() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &depth);
    framebuffer = depth = 0;
}

void GlShadowMap::begin(int newSize, int newSlices, ShadowFilter filter) {
    const bool wantLinear = filter != ShadowFilter::Hard;
    if (newSize != size || newSlices != slices) {
        release();
        size = newSize;
        slices = newSlices;
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        // Four slices of 2048 texels make a texture 8192 wide and 2048 high.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size * slices, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so colour drawing and reading are turned off.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        // A new texture has default filters that expect mipmaps; making the flag differ forces the
        // block below to set them.
        linear = !wantLinear;
    }
    if (linear != wantLinear) {
        linear = wantLinear;
        // With linear filtering the hardware blends four depth comparisons into one soft tap.
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Clearing obeys the scissor box and the depth mask, so both must be opened up first.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size * slices, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::selectSlice(int index) const { glViewport(index * size, 0, size, size); }

void GlShadowMap::bind(GLuint unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, depth);
    // A sampler object left on the unit would override the texture's own comparison mode and
    // filters.
    glBindSampler(unit, 0);
}

} // namespace hari::gl

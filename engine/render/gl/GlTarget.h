#pragma once

#include <epoxy/gl.h>

namespace hari::gl {

/// Where the 3D scene is drawn before it reaches the window: straight into the window at full
/// resolution without anti-aliasing, otherwise into framebuffers of the scaled size (with
/// multisampling when asked) that are resolved and stretched onto the window.
class GlTarget {
public:
    GlTarget();
    ~GlTarget();
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    /// Binds the framebuffer to draw a `width` × `height` window into at `scale` of its
    /// resolution with `samples` (0 for none), reshaping it when these changed.
    void begin(int width, int height, float scale, int samples);
    /// Copies what was drawn onto the window's framebuffer, which is bound afterwards.
    void finish();

private:
    void release();
    void allocate();

    GLuint framebuffers[2] = {};
    GLuint colour[2] = {};
    GLuint depth[2] = {};
    int windowWidth = 0, windowHeight = 0;
    int width = 0, height = 0, samples = 0;
    bool direct = true;
    bool allocated = false;
    GLint maxSamples = 0;
};

} // namespace hari::gl

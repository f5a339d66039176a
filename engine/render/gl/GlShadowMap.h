#pragma once

#include "engine/render/QualitySettings.h"

#include <epoxy/gl.h>

namespace hari::gl {

/// Depth seen from a light, one square per slice (a cascade of the main light, or one spot
/// light) side by side in one texture, read back through depth comparison.
class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    /// Binds the map's framebuffer for `slices` squares of `size` texels read with `filter`
    /// (reshaping it when they changed) and clears it.
    void begin(int size, int slices, ShadowFilter filter);
    /// Confines drawing to the square of slice `index`.
    void selectSlice(int index) const;
    /// Binds the depth texture to texture unit `unit`.
    void bind(GLuint unit) const;

private:
    void release();

    GLuint framebuffer = 0;
    GLuint depth = 0;
    int size = 0, slices = 0;
    bool linear = false;
};

} // namespace hari::gl

#pragma once

#include "engine/render/QualitySettings.h"

#include <epoxy/gl.h>

namespace hari::gl {

/// The main light's depth from above, one square per cascade side by side in one texture,
/// read back through depth comparison.
class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    /// Binds the map's framebuffer for `quality`'s size, cascades and filter (reshaping it
    /// when they changed) and clears it.
    void begin(const QualityPreset& quality);
    /// Confines drawing to the square of cascade `index`.
    void selectCascade(int index) const;
    /// Binds the depth texture to texture unit `unit`.
    void bind(GLuint unit) const;

private:
    void release();

    GLuint framebuffer = 0;
    GLuint depth = 0;
    int size = 0, cascades = 0;
    bool linear = false;
};

} // namespace hari::gl

#pragma once

#include "engine/render/QualitySettings.h"

#include <epoxy/gl.h>

#include <map>
#include <string>

namespace hari::gl {

/// Colour maps read from image files on first use and kept for the renderer's life, with
/// their mipmaps, sampled through one sampler set up for the quality preset. A file that
/// cannot be read is logged once and draws plain white.
class GlTextures {
public:
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    /// Sets the sampler's filtering when the preset's differs from the last one.
    void configure(const QualityPreset& quality);
    /// Binds the texture of file `path` (white for an empty path) and the sampler to `unit`.
    void bind(const std::string& path, GLuint unit);

private:
    GLuint texture(const std::string& path);

    std::map<std::string, GLuint, std::less<>> loaded;
    GLuint white = 0;
    GLuint sampler = 0;
    float maxAnisotropy = 1.0f;
    TextureFilter filter = TextureFilter::Trilinear;
    int anisotropy = 0;
};

} // namespace hari::gl

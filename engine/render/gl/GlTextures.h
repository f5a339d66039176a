#pragma once

#include "engine/render/Model.h"
#include "engine/render/QualitySettings.h"

#include <epoxy/gl.h>

#include <map>
#include <string>

namespace hari::gl {

/// Colour maps read from image files, or a model's decoded images, on first use and kept for
/// the renderer's life, with their mipmaps, sampled through samplers set up for the quality
/// preset (one for files, one for each way models ask theirs to be sampled). A file that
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
    /// Binds a model's image, sampled as it asks, to `unit`.
    void bind(const ModelImage& image, const TextureSampling& sampling, GLuint unit);
    /// Binds a normal map that leaves every normal as it is to `unit`.
    void bindFlatNormal(GLuint unit);

private:
    GLuint texture(const std::string& path);
    GLuint samplerFor(const TextureSampling& sampling);
    void filterSampler(GLuint id, bool nearest) const;

    std::map<std::string, GLuint, std::less<>> loaded;
    std::map<std::uint64_t, GLuint> images;
    std::map<TextureSampling, GLuint> samplers;
    GLuint white = 0;
    GLuint flatNormal = 0;
    GLuint sampler = 0;
    float maxAnisotropy = 1.0f;
    TextureFilter filter = TextureFilter::Trilinear;
    int anisotropy = 0;
};

} // namespace hari::gl

/*
 * Hands out GL textures and sampler objects by key, creating each on its first bind and reusing it
 * until the destructor deletes it. Files are keyed by path, model images by their id and samplers
 * by their sampling settings. Filtering lives in the samplers rather than in the textures, so a
 * new quality preset refilters them in place without uploading pixels again. The calls need a
 * current GL context, the constructor and destructor included.
 */
#include "engine/render/gl/GlTextures.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <stb_image.h>

#include <algorithm>

namespace hari::gl {

namespace {

GLuint upload(int width, int height, const unsigned char* rgba, bool linear = false) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Colour maps are painted for the screen; reading them as sRGB turns texels linear.
    // Normal and occlusion maps hold measures, read as they are.
    glTexImage2D(GL_TEXTURE_2D, 0, linear ? GL_RGBA8 : GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba);
    // Each minifying filter that filterSampler sets reads mipmaps; without the full chain the
    // texture would be incomplete and not sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

GLint wrapOf(TextureWrap wrap) {
    switch (wrap) {
    case TextureWrap::MirroredRepeat: return GL_MIRRORED_REPEAT;
    case TextureWrap::ClampToEdge: return GL_CLAMP_TO_EDGE;
    case TextureWrap::Repeat: break;
    }
    return GL_REPEAT;
}

// Anisotropic filtering is core from desktop GL 4.6 and an extension elsewhere. Where it is
// absent, maxAnisotropy stays 1 and filterSampler leaves that parameter alone.
bool hasAnisotropy() {
    return epoxy_is_desktop_gl()
               ? (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic") ||
                  epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
               : epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
}

} // namespace

GlTextures::GlTextures() {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white = upload(1, 1, pixel);
    const unsigned char straightUp[4] = {128, 128, 255, 255};
    // Stored linear so the shader's texel * 2 - 1 gives about (0.004, 0.004, 1). Decoded as sRGB,
    // 128 would read as about 0.22 and tilt the normal to about -0.57.
    flatNormal = upload(1, 1, straightUp, true);
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (hasAnisotropy())
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &maxAnisotropy);
}

GlTextures::~GlTextures() {
    // Paths that failed to load share the white texture, which is deleted once further down.
    for (const auto& [path, id] : loaded)
        if (id != white)
            glDeleteTextures(1, &id);
    for (const auto& [key, id] : images)
        glDeleteTextures(1, &id);
    for (const auto& [key, id] : samplers)
        glDeleteSamplers(1, &id);
    glDeleteTextures(1, &white);
    glDeleteTextures(1, &flatNormal);
    glDeleteSamplers(1, &sampler);
}

void GlTextures::configure(const QualityPreset& quality) {
    if (quality.textureFilter == filter && quality.anisotropy == anisotropy)
        return;
    filter = quality.textureFilter;
    anisotropy = quality.anisotropy;
    filterSampler(sampler, false);
    for (const auto& [sampling, id] : samplers)
        filterSampler(id, sampling.nearest);
}

void GlTextures::filterSampler(GLuint id, bool nearest) const {
    const GLint minify = filter == TextureFilter::Point      ? GL_NEAREST_MIPMAP_NEAREST
                         : filter == TextureFilter::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                             : GL_LINEAR_MIPMAP_LINEAR;
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, minify);
    // A model's request for nearest affects magnification only; minification still follows the
    // preset.
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, nearest || filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    // The preset's level is capped at the driver's limit: 16 asked where 8 is the most gives 8.
    if (maxAnisotropy > 1.0f)
        glSamplerParameterf(id, GL_TEXTURE_MAX_ANISOTROPY, std::min(static_cast<float>(anisotropy), maxAnisotropy));
}

void GlTextures::bind(const std::string& path, GLuint unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    // A first use uploads inside texture(), which binds on the active unit, so the unit is
    // selected beforehand and other units keep their textures.
    glBindTexture(GL_TEXTURE_2D, path.empty() ? white : texture(path));
    glBindSampler(unit, sampler);
}

void GlTextures::bind(const ModelImage& image, const TextureSampling& sampling, GLuint unit) {
    // A new key starts at 0, which GL never hands out as a texture name, so 0 means not uploaded
    // yet. Later calls with the same id reuse the texture without looking at the pixels.
    GLuint& id = images[image.id];
    if (!id)
        id = upload(image.width, image.height, image.rgba.data(), image.linear);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id);
    glBindSampler(unit, samplerFor(sampling));
}

void GlTextures::bindFlatNormal(GLuint unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, flatNormal);
    glBindSampler(unit, sampler);
}

GLuint GlTextures::samplerFor(const TextureSampling& sampling) {
    GLuint& id = samplers[sampling];
    if (!id) {
        glGenSamplers(1, &id);
        glSamplerParameteri(id, GL_TEXTURE_WRAP_S, wrapOf(sampling.wrapU));
        glSamplerParameteri(id, GL_TEXTURE_WRAP_T, wrapOf(sampling.wrapV));
        filterSampler(id, sampling.nearest);
    }
    return id;
}

GLuint GlTextures::texture(const std::string& path) {
    if (auto found = loaded.find(path); found != loaded.end())
        return found->second;
    // A pipe where a picture should be would hold the frame until someone wrote to it.
    if (isSpecialFile(path)) {
        log::error("Texture {}: is not a regular file; it draws plain white", path);
        // Storing white under the path keeps later binds from checking the file and logging again.
        return loaded.emplace(path, white).first->second;
    }
    int width = 0, height = 0, channels = 0;
    // The last argument makes stb_image expand to four channels, as upload expects, whatever the
    // file holds.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    GLuint id = white;
    if (pixels)
        id = upload(width, height, pixels);
    else
        log::error("Texture {}: cannot be read ({}); it draws plain white", path, stbi_failure_reason());
    stbi_image_free(pixels);
    return loaded.emplace(path, id).first->second;
}

} // namespace hari::gl

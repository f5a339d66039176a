#include "engine/render/GltfMaterials.h"

#include "engine/core/PlainName.h"

#include <stb_image.h>
#include <tiny_gltf.h>

#include <atomic>
#include <cmath>
#include <limits>

namespace hari {

namespace {

std::atomic<std::uint64_t> nextImageId{1};

// Larger maps than any character needs would only be a way to make the reader run out of memory.
constexpr int maxImageSide = 8192;

bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

TextureWrap wrapOf(int mode) {
    switch (mode) {
    case TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE:
        return TextureWrap::ClampToEdge;
    case TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT:
        return TextureWrap::MirroredRepeat;
    default:
        return TextureWrap::Repeat;
    }
}

const tinygltf::Value* extension(const tinygltf::ExtensionMap& extensions, const char* name) {
    auto found = extensions.find(name);
    return found != extensions.end() && found->second.IsObject() ? &found->second : nullptr;
}

double numberOf(const tinygltf::Value& v, double fallback) {
    return v.IsNumber() || v.IsInt() ? v.GetNumberAsDouble() : fallback;
}

double number(const tinygltf::Value& object, const char* key, double fallback) {
    return object.Has(key) ? numberOf(object.Get(key), fallback) : fallback;
}

math::Vec2 pair(const tinygltf::Value& object, const char* key, math::Vec2 fallback) {
    if (!object.Has(key) || !object.Get(key).IsArray() || object.Get(key).ArrayLen() != 2)
        return fallback;
    const tinygltf::Value& v = object.Get(key);
    return {static_cast<float>(numberOf(v.Get(0), fallback.x)), static_cast<float>(numberOf(v.Get(1), fallback.y))};
}

UvMapping mappingOf(const tinygltf::TextureInfo& info) {
    UvMapping m;
    m.set = info.texCoord;
    if (const tinygltf::Value* t = extension(info.extensions, "KHR_texture_transform")) {
        m.offset = pair(*t, "offset", m.offset);
        m.scale = pair(*t, "scale", m.scale);
        m.rotation = static_cast<float>(number(*t, "rotation", 0.0));
        // Any number may stand here; one that is no small whole number is no set, and is
        // refused as such rather than cast.
        const double set = number(*t, "texCoord", m.set);
        m.set = set >= 0.0 && set <= 16.0 && set == std::floor(set) ? static_cast<int>(set) : -1;
    }
    return m;
}

} // namespace

math::Vec2 UvMapping::apply(math::Vec2 uv) const {
    const math::Vec2 scaled = uv * scale;
    const float c = std::cos(rotation), s = std::sin(rotation);
    return math::Vec2(c * scaled.x + s * scaled.y, -s * scaled.x + c * scaled.y) + offset;
}

bool GltfMaterials::read(std::string& error) {
    decoded.assign(file.images.size(), -1);
    for (const tinygltf::Material& m : file.materials)
        if (!material(m, error))
            return false;
    return true;
}

UvMapping GltfMaterials::mapping(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < mappings.size() ? mappings[static_cast<std::size_t>(index)]
                                                                           : UvMapping{};
}

bool GltfMaterials::material(const tinygltf::Material& m, std::string& error) {
    ModelMaterial material;
    material.name = m.name;
    const std::string where = "material '" + m.name + "': ";
    const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
    if (c.size() == 4)
        material.baseColor = math::Color(c[0], c[1], c[2], c[3]);
    if (m.emissiveFactor.size() == 3)
        material.emission = math::Vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]);
    if (const tinygltf::Value* strength = extension(m.extensions, "KHR_materials_emissive_strength"))
        material.emission *= static_cast<float>(number(*strength, "emissiveStrength", 1.0));
    material.unlit = extension(m.extensions, "KHR_materials_unlit") != nullptr;
    material.doubleSided = m.doubleSided;
    // An opaque material's alpha means nothing (exporters often leave one below 1); only a
    // blended one is see-through.
    if (m.alphaMode != "BLEND")
        material.baseColor.w = 1.0f;
    const tinygltf::TextureInfo& info = m.pbrMetallicRoughness.baseColorTexture;
    UvMapping mapping;
    if (info.index >= 0) {
        if (static_cast<std::size_t>(info.index) >= file.textures.size())
            return fail(error, where + gltfOutOfRange("texture", info.index, file.textures.size()));
        const tinygltf::Texture& texture = file.textures[static_cast<std::size_t>(info.index)];
        material.image = image(texture.source, error);
        if (material.image < 0)
            return fail(error, "texture " + std::to_string(info.index) + ": " + error);
        if (texture.sampler >= 0) {
            if (static_cast<std::size_t>(texture.sampler) >= file.samplers.size())
                return fail(error, "texture " + std::to_string(info.index) + ": " +
                                       gltfOutOfRange("sampler", texture.sampler, file.samplers.size()));
            const tinygltf::Sampler& s = file.samplers[static_cast<std::size_t>(texture.sampler)];
            material.sampling = {wrapOf(s.wrapS), wrapOf(s.wrapT), s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST};
        }
        mapping = mappingOf(info);
        if (mapping.set < 0 || mapping.set > 1)
            return fail(error, where + "texture coordinate set " + std::to_string(mapping.set) + " is not read (only 0 and 1 are)");
    }
    mappings.push_back(mapping);
    out.materials.push_back(std::move(material));
    return true;
}

int GltfMaterials::image(int index, std::string& error) {
    if (index < 0 || static_cast<std::size_t>(index) >= file.images.size())
        return fail(error, gltfOutOfRange("image", index, file.images.size())), -1;
    int& made = decoded[static_cast<std::size_t>(index)];
    if (made >= 0)
        return made;
    const tinygltf::Image& source = file.images[static_cast<std::size_t>(index)];
    const std::string where = "image " + std::to_string(index) + ": ";
    if (!source.uri.empty() && !isPlainName(source.uri))
        return fail(error, where + "only a file beside the model can be named"), -1;
    // The reader's image hook keeps each image's encoded bytes; one in a buffer view is read
    // here, where its range is checked.
    std::vector<unsigned char> bytes = source.bufferView >= 0 ? accessors.viewBytes(source.bufferView, error) : source.image;
    if (!error.empty())
        return error = where + error, -1;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return fail(error, where + (source.uri.empty() ? "it holds no picture" : "'" + source.uri + "' cannot be read")), -1;
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) || width > maxImageSide ||
        height > maxImageSide)
        return fail(error, where + "not a PNG or JPEG picture of at most " + std::to_string(maxImageSide) + " pixels a side"), -1;
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels)
        return fail(error, where + "cannot be decoded (" + std::string(stbi_failure_reason()) + ")"), -1;
    ModelImage decodedImage;
    decodedImage.width = width;
    decodedImage.height = height;
    decodedImage.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    decodedImage.id = nextImageId++;
    made = static_cast<int>(out.images.size());
    out.images.push_back(std::move(decodedImage));
    return made;
}

} // namespace hari

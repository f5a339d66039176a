/*
 * Turns a glTF file's materials into the engine's own, along with the pictures they use. Reading
 * first starts decoding the wanted pictures on a few threads, then walks the materials in file
 * order, collecting each picture when a map first asks for it. Because only that walk appends
 * images and reports errors, image order and the error shown do not depend on thread timing. Each
 * material also leaves a texture-coordinate mapping at the same position in a parallel list, for
 * lookup after reading.
 */
#include "engine/render/GltfMaterials.h"

#include "engine/core/PlainName.h"

#include <stb_image.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

namespace hari {

namespace {

// Shared by all readers in the process, and atomic so that models read on different threads still
// get distinct ids.
std::atomic<std::uint64_t> nextImageId{1};

// Larger maps than any character needs would only be a way to make the reader run out of memory.
constexpr int maxImageSide = 8192;

// Returns false so that a caller can set the error and leave in one statement; those returning an
// index or an optional discard it with a comma. The text is complete before `error` is replaced,
// so it may be built from the old `error`.
bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// A mode that is not recognised repeats, like the default.
TextureWrap wrapOf(int mode) {
    switch (mode) {
    case TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE: return TextureWrap::ClampToEdge;
    case TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT: return TextureWrap::MirroredRepeat;
    default: return TextureWrap::Repeat;
    }
}

// Gives null for an extension that is absent or is not an object, so callers need only one test.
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

// An array of the wrong length is dropped whole, but a single entry that is no number falls back
// alone: [2, "x"] with fallback (1, 1) gives (2, 1).
math::Vec2 pair(const tinygltf::Value& object, const char* key, math::Vec2 fallback) {
    if (!object.Has(key) || !object.Get(key).IsArray() || object.Get(key).ArrayLen() != 2)
        return fallback;
    const tinygltf::Value& v = object.Get(key);
    return {static_cast<float>(numberOf(v.Get(0), fallback.x)), static_cast<float>(numberOf(v.Get(1), fallback.y))};
}

// Colour, normal and emission maps name their coordinates alike, in types of their own.
template <typename Info>
UvMapping mappingOf(const Info& info) {
    UvMapping m;
    m.set = info.texCoord;
    if (const tinygltf::Value* t = extension(info.extensions, "KHR_texture_transform")) {
        m.offset = pair(*t, "offset", m.offset);
        m.scale = pair(*t, "scale", m.scale);
        m.rotation = static_cast<float>(number(*t, "rotation", 0.0));
        // Any number may stand here; one that is no small whole number is no set, and is
        // refused as such rather than cast.
        const double set = number(*t, "texCoord", m.set);
        // The transform's set replaces the map's own: 1.0 becomes 1, while 0.5, -3 and 17 become
        // -1, which material() refuses. NaN fails the comparisons and ends up as -1 too.
        m.set = set >= 0.0 && set <= 16.0 && set == std::floor(set) ? static_cast<int>(set) : -1;
    }
    return m;
}

} // namespace

// Touches no shared state, so decoder threads can run it side by side. The size must fit an int,
// which encoded() ensures for the bytes it returns.
DecodedPicture decodePicture(const std::vector<unsigned char>& bytes) {
    DecodedPicture out;
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Only the picture's header is read here, so an oversized one is refused before memory is
    // taken for its pixels.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) || width > maxImageSide ||
        height > maxImageSide) {
        out.error = "not a PNG or JPEG picture of at most " + std::to_string(maxImageSide) + " pixels a side";
        return out;
    }
    // The final 4 asks for RGBA whatever the file holds, which is why the copy below counts four
    // bytes a pixel; `channels` still reports the file's own number.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) {
        out.error = "cannot be decoded (" + std::string(stbi_failure_reason()) + ")";
        return out;
    }
    out.image.width = width;
    out.image.height = height;
    out.image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return out;
}

// The order is scale, rotate, then offset. With scale (2, 2), a quarter turn and offset (0.5, 1),
// the point (1, 0) becomes (2, 0), then (0, -2), then (0.5, -1).
math::Vec2 UvMapping::apply(math::Vec2 uv) const {
    const math::Vec2 scaled = uv * scale;
    const float c = std::cos(rotation), s = std::sin(rotation);
    return math::Vec2(c * scaled.x + s * scaled.y, -s * scaled.x + c * scaled.y) + offset;
}

bool GltfMaterials::read(std::string& error) {
    // Two slots per image, one for colour and one for linear use; -1 means not made yet.
    decoded.assign(2 * file.images.size(), -1);
    decodeAhead();
    for (const tinygltf::Material& m : file.materials)
        if (!material(m, error))
            return false;
    return true;
}

// An index outside the list, such as the -1 of a mesh part without a material, gets the default
// mapping.
UvMapping GltfMaterials::mapping(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < mappings.size() ? mappings[static_cast<std::size_t>(index)]
                                                                           : UvMapping{};
}

// Appends to the mappings and the materials together and only at the very end, so a refused
// material adds to neither and the two lists stay in step.
bool GltfMaterials::material(const tinygltf::Material& m, std::string& error) {
    ModelMaterial material;
    material.name = m.name;
    const std::string where = "material '" + m.name + "': ";
    const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
    // A factor with the wrong number of entries is passed over and the material's default colour
    // stays.
    if (c.size() == 4)
        material.baseColor = math::Color(c[0], c[1], c[2], c[3]);
    if (m.emissiveFactor.size() == 3)
        material.emission = math::Vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]);
    // Emission may go above 1: a factor of (1, 0.5, 0) with strength 4 gives (4, 2, 0).
    if (const tinygltf::Value* strength = extension(m.extensions, "KHR_materials_emissive_strength"))
        material.emission *= static_cast<float>(number(*strength, "emissiveStrength", 1.0));
    material.unlit = extension(m.extensions, "KHR_materials_unlit") != nullptr;
    material.doubleSided = m.doubleSided;
    // An opaque material's alpha means nothing (exporters often leave one below 1); only a
    // blended one is see-through, and a masked one keeps or drops whole fragments.
    material.blended = m.alphaMode == "BLEND";
    if (m.alphaMode == "MASK")
        material.alphaCutoff = std::clamp(static_cast<float>(m.alphaCutoff), 0.0f, 1.0f);
    if (!material.blended && m.alphaMode != "MASK")
        material.baseColor.w = 1.0f;
    // Every map reads the vertices' one set of coordinates, sampled one way: the colour map's,
    // or where it has none, the first other map's.
    TextureSampling* firstSampling = &material.sampling;
    // Hands out the sampling target once, to the first map that exists. With no colour map but a
    // normal map, the first call gives null and keeps the target, the second gives it away, and
    // later ones get null.
    auto sampling = [&](int index) {
        TextureSampling* taken = index >= 0 ? firstSampling : nullptr;
        if (index >= 0)
            firstSampling = nullptr;
        return taken;
    };
    const int base = m.pbrMetallicRoughness.baseColorTexture.index;
    // The order matters: || evaluates left to right, so the first map present gets the sampling.
    // The choice of mapping below goes through the maps in the same order, which keeps sampler and
    // coordinates from the same map.
    if (!texture(base, false, material.image, sampling(base), error) ||
        !texture(m.normalTexture.index, true, material.normalMap, sampling(m.normalTexture.index), error) ||
        !texture(m.occlusionTexture.index, true, material.occlusionMap, sampling(m.occlusionTexture.index), error) ||
        !texture(m.emissiveTexture.index, false, material.emissionMap, sampling(m.emissiveTexture.index), error))
        return fail(error, where + error);
    material.normalScale = static_cast<float>(m.normalTexture.scale);
    material.occlusionStrength = std::clamp(static_cast<float>(m.occlusionTexture.strength), 0.0f, 1.0f);
    UvMapping mapping;
    if (base >= 0)
        mapping = mappingOf(m.pbrMetallicRoughness.baseColorTexture);
    else if (m.normalTexture.index >= 0)
        mapping = mappingOf(m.normalTexture);
    else if (m.occlusionTexture.index >= 0)
        mapping = mappingOf(m.occlusionTexture);
    else if (m.emissiveTexture.index >= 0)
        mapping = mappingOf(m.emissiveTexture);
    if (mapping.set < 0 || mapping.set > 1)
        return fail(error, where + "texture coordinate set " + std::to_string(mapping.set) +
                               " is not read (only 0 and 1 are)");
    mappings.push_back(mapping);
    out.materials.push_back(std::move(material));
    return true;
}

// A map that is not there (a negative index) is no error and leaves `image` untouched. `sampling`
// may be null, in which case the sampler's index is still checked but its settings are not used.
bool GltfMaterials::texture(int index, bool linear, int& image, TextureSampling* sampling, std::string& error) {
    if (index < 0)
        return true;
    if (static_cast<std::size_t>(index) >= file.textures.size())
        return fail(error, gltfOutOfRange("texture", index, file.textures.size()));
    const tinygltf::Texture& texture = file.textures[static_cast<std::size_t>(index)];
    image = this->image(texture.source, linear, error);
    if (image < 0)
        return fail(error, "texture " + std::to_string(index) + ": " + error);
    if (texture.sampler >= 0) {
        if (static_cast<std::size_t>(texture.sampler) >= file.samplers.size())
            return fail(error, "texture " + std::to_string(index) + ": " +
                                   gltfOutOfRange("sampler", texture.sampler, file.samplers.size()));
        const tinygltf::Sampler& s = file.samplers[static_cast<std::size_t>(texture.sampler)];
        if (sampling)
            *sampling = {wrapOf(s.wrapS), wrapOf(s.wrapT), s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST};
    }
    return true;
}

// Gives an answer only for materials already read, so it belongs after read().
bool GltfMaterials::normalMapped(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < out.materials.size() &&
           out.materials[static_cast<std::size_t>(index)].normalMap >= 0;
}

// Returns the picture's place in the output list, making it on first use, or -1 with `error` set.
int GltfMaterials::image(int index, bool linear, std::string& error) {
    if (index < 0 || static_cast<std::size_t>(index) >= file.images.size())
        return fail(error, gltfOutOfRange("image", index, file.images.size())), -1;
    // A picture read as colour and as measures is uploaded twice, once each way.
    const std::size_t slot = 2 * static_cast<std::size_t>(index) + (linear ? 1 : 0);
    // Image 3 has slot 6 for colour and slot 7 for linear use. A filled slot answers at once, so
    // maps that share a picture share one output image.
    int& made = decoded[slot];
    if (made >= 0)
        return made;
    const std::string where = "image " + std::to_string(index) + ": ";
    std::optional<std::vector<unsigned char>> bytes;
    DecodedPicture picture;
    // Waits here if the picture is still being decoded. A future gives its result only once, so
    // the entry is removed; after a success the slot in `decoded` answers later requests.
    if (auto ahead = pending.find(slot); ahead != pending.end()) {
        picture = ahead->second.get();
        pending.erase(ahead);
    } else if (bytes = encoded(index, error); bytes) {
        picture = decodePicture(*bytes);
    } else {
        return error = where + error, -1;
    }
    if (!picture.error.empty())
        return fail(error, where + picture.error), -1;
    // Ids are given here and not by the decoders, so they follow the order in which materials ask
    // for their pictures.
    picture.image.id = nextImageId++;
    picture.image.linear = linear;
    made = static_cast<int>(out.images.size());
    out.images.push_back(std::move(picture.image));
    return made;
}

// Expects an index already checked and an empty `error`, since any text in it afterwards counts as
// failure.
std::optional<std::vector<unsigned char>> GltfMaterials::encoded(int index, std::string& error) const {
    const tinygltf::Image& source = file.images[static_cast<std::size_t>(index)];
    // A name must be a plain one, so a model cannot point at files in other folders.
    if (!source.uri.empty() && !isPlainName(source.uri))
        return fail(error, "only a file beside the model can be named"), std::nullopt;
    // The reader's image hook keeps each image's encoded bytes; one in a buffer view is read
    // here, where its range is checked.
    std::vector<unsigned char> bytes =
        source.bufferView >= 0 ? accessors.viewBytes(source.bufferView, error) : source.image;
    if (!error.empty())
        return std::nullopt;
    // The decoder takes its length as an int, so more bytes than an int can count are refused
    // along with none at all.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return fail(error, source.uri.empty() ? "it holds no picture" : "'" + source.uri + "' cannot be read"),
               std::nullopt;
    return bytes;
}

// Queues each picture once per use, colour or linear, and starts the threads without waiting for
// them. It runs before the materials are read, as image() looks for its results in `pending`.
void GltfMaterials::decodeAhead() {
    std::vector<std::pair<std::size_t, int>> wanted;
    std::vector<bool> seen(2 * file.images.size(), false);
    // Bad indices are skipped silently here; reading the materials meets them again and reports
    // them with the material's name.
    auto want = [&](int texture, bool linear) {
        if (texture < 0 || static_cast<std::size_t>(texture) >= file.textures.size())
            return;
        const int source = file.textures[static_cast<std::size_t>(texture)].source;
        if (source < 0 || static_cast<std::size_t>(source) >= file.images.size())
            return;
        const std::size_t slot = 2 * static_cast<std::size_t>(source) + (linear ? 1 : 0);
        if (!seen[slot]) {
            seen[slot] = true;
            wanted.emplace_back(slot, source);
        }
    };
    for (const tinygltf::Material& m : file.materials) {
        want(m.pbrMetallicRoughness.baseColorTexture.index, false);
        want(m.normalTexture.index, true);
        want(m.occlusionTexture.index, true);
        want(m.emissiveTexture.index, false);
    }
    // One picture gains nothing from a thread of its own.
    if (wanted.size() < 2)
        return;
    decodings.reserve(wanted.size());
    for (const auto& [slot, source] : wanted) {
        // Made anew for each picture, because a message left from one would make encoded() fail
        // for the next.
        std::string ignored;
        // A picture whose bytes cannot be had is left to the reading in order, which says why.
        if (std::optional<std::vector<unsigned char>> bytes = encoded(source, ignored)) {
            // The future is taken before any thread starts, and the slot leads image() to it.
            decodings.push_back({std::move(*bytes), {}});
            pending.emplace(slot, decodings.back().result.get_future());
        }
    }
    // The core count may be reported as 0, so at least one is assumed. Three pictures on eight
    // cores start no more than three threads.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>({decodings.size(), cores, mostDecoders});
    // The counter is shared by the threads and outlives this function, so each task holds a share
    // of it.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    for (std::size_t t = 0; t < threads; ++t)
        decoders.push_back(std::async(std::launch::async, [this, next] {
            // Each index is drawn by exactly one thread, so no promise is set twice. `decodings`
            // has to keep its size while the threads run, as they read it without a lock.
            for (std::size_t i = (*next)++; i < decodings.size(); i = (*next)++)
                decodings[i].result.set_value(decodePicture(decodings[i].bytes));
        }));
}

} // namespace hari

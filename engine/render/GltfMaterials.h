#pragma once

#include "engine/core/Math.h"
#include "engine/render/GltfAccessors.h"
#include "engine/render/Model.h"

#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hari {

/// Which texture-coordinate set a material's colour map reads and how its
/// KHR_texture_transform moves them, so the reader can bake both into the vertices.
struct UvMapping {
    int set = 0;
    math::Vec2 offset{0.0f};
    float rotation = 0.0f;
    math::Vec2 scale{1.0f};

    math::Vec2 apply(math::Vec2 uv) const;
};

/// A picture decoded from a file's bytes, or why it could not be.
struct DecodedPicture {
    ModelImage image;
    std::string error;
};

/// Decodes a PNG or JPEG picture of at most 8192 pixels a side into RGBA rows. Touches nothing
/// shared, so pictures may be decoded side by side.
DecodedPicture decodePicture(const std::vector<unsigned char>& bytes);

/// Reads a glTF file's materials into a model, decoding the maps they use (PNG or
/// JPEG; embedded as data or a buffer view, or a file beside the model) with their samplers.
class GltfMaterials {
public:
    GltfMaterials(const tinygltf::Model& file, const std::filesystem::path& path, Model& out)
        : file(file), path(path), out(out), accessors(file) {}

    bool read(std::string& error);
    /// The texture-coordinate mapping of material `index` (the plain one for -1).
    UvMapping mapping(int index) const;
    /// True when material `index` (read already) has a normal map, so its vertices need tangents.
    bool normalMapped(int index) const;

private:
    bool material(const tinygltf::Material& m, std::string& error);
    /// Resolves texture `index` (none for -1) into `image`, and its sampler into `sampling`
    /// where given.
    bool texture(int index, bool linear, int& image, TextureSampling* sampling, std::string& error);
    /// Index into Model::images of image `index`, decoded on first use; `linear` for one whose
    /// bytes are measures rather than colours.
    int image(int index, bool linear, std::string& error);
    /// The encoded bytes of image `index`, checked.
    std::optional<std::vector<unsigned char>> encoded(int index, std::string& error) const;
    /// Starts decoding the pictures the materials use, when there are several, on a few
    /// threads (at most one a core, and never more than `mostDecoders`), so reading waits for
    /// the slowest share rather than for every picture in turn.
    void decodeAhead();

    const tinygltf::Model& file;
    std::filesystem::path path;
    Model& out;
    GltfAccessors accessors;
    std::vector<UvMapping> mappings;
    /// For each image of the file, read as colour and as measures, its index among the
    /// model's images once decoded.
    std::vector<int> decoded;
    /// Pictures being decoded ahead, by their place in `decoded`.
    std::map<std::size_t, std::future<DecodedPicture>> pending;
    /// What the decoding threads work through: each picture's bytes and where its result goes.
    struct Decoding {
        std::vector<unsigned char> bytes;
        std::promise<DecodedPicture> result;
    };
    std::vector<Decoding> decodings;
    /// The decoding threads; declared last, so they are joined before what they work on goes.
    std::vector<std::future<void>> decoders;
    static constexpr unsigned mostDecoders = 8;
};

} // namespace hari

#pragma once

#include "engine/core/Math.h"
#include "engine/render/GltfAccessors.h"
#include "engine/render/Model.h"

#include <filesystem>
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

/// Reads a glTF file's materials into a model, decoding the colour maps they use (PNG or
/// JPEG; embedded as data or a buffer view, or a file beside the model) with their samplers.
class GltfMaterials {
public:
    GltfMaterials(const tinygltf::Model& file, const std::filesystem::path& path, Model& out)
        : file(file), path(path), out(out), accessors(file) {}

    bool read(std::string& error);
    /// The texture-coordinate mapping of material `index` (the plain one for -1).
    UvMapping mapping(int index) const;

private:
    bool material(const tinygltf::Material& m, std::string& error);
    /// Index into Model::images of image `index`, decoded on first use.
    int image(int index, std::string& error);

    const tinygltf::Model& file;
    std::filesystem::path path;
    Model& out;
    GltfAccessors accessors;
    std::vector<UvMapping> mappings;
    /// For each image of the file, its index among the model's images once decoded.
    std::vector<int> decoded;
};

} // namespace hari

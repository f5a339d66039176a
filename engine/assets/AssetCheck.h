#pragma once

#include "engine/core/DataErrors.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace hari {

/// Checks one entry of assets/materials.json as the renderer reads it: "color" (parts from 0 to
/// 1) and "emission" (0 to 100) as RGB or RGBA numbers, "texture" as a picture in `textures`
/// (its header read: kind and size), "tiling" as one or two positive repeats, and nothing else.
/// Each fault is added to `errors` against `file` and the material.
void checkMaterial(const std::string& name, const nlohmann::json& definition, const std::filesystem::path& textures,
                   const std::string& file, DataErrors& errors);

/// Checks one entry of assets/sprites.json as the interface draws it: "file" as a picture in
/// `sprites` (its header read), "color" as the tint (parts from 0 to 1), and nothing else.
void checkSprite(const std::string& name, const nlohmann::json& definition, const std::filesystem::path& sprites,
                 const std::string& file, DataErrors& errors);

} // namespace hari

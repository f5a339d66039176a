#pragma once

#include "engine/render/Model.h"

#include <filesystem>
#include <memory>
#include <string>

namespace hari {

/// Reads a glTF 2.0 model (.gltf with its buffers beside it, or .glb) into the engine's space.
/// Every index and byte range in the file is checked; a file that cannot be used gives null
/// and `error` says what is wrong with it.
std::shared_ptr<const Model> readGltf(const std::filesystem::path& file, std::string& error);

} // namespace hari

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hari {

/// The whole of a sound file, read for decoding; nothing, with `error` set, when it is not a
/// regular file or cannot be read.
std::optional<std::vector<unsigned char>> readSoundFileBytes(const std::filesystem::path& file, std::string& error);

} // namespace hari

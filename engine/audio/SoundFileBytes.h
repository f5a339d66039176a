#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hari {

/// The whole of a sound file, read for decoding; nothing, with `error` set, when it is not a
/// regular file or cannot be read.
std::optional<std::vector<unsigned char>> readSoundFileBytes(const std::filesystem::path& file, std::string& error);

/// What is wrong with a sound of `channels` channels at `rate` frames a second, as its file's
/// header gives them: the mixer plays mono and stereo at a rate any recording uses. Empty when
/// both are fine.
std::string soundShapeFault(std::uint32_t channels, std::uint32_t rate);

} // namespace hari

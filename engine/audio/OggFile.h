#pragma once

#include "engine/audio/Sound.h"

#include <filesystem>
#include <optional>
#include <string>

namespace hari {

/// Decodes a whole Ogg Vorbis file. On failure, a damaged or cut-short file included, returns
/// nothing and sets `error` to the reason.
std::optional<Sound> readOgg(const std::filesystem::path& file, std::string& error);

/// Checks an Ogg Vorbis file to be streamed as it plays: its headers decode and its last page
/// is whole and ends the stream. Returns the sound with no samples (rate, channels, length and
/// the file), or nothing with `error` set.
std::optional<Sound> openOggStream(const std::filesystem::path& file, std::string& error);

} // namespace hari

#pragma once

#include "engine/audio/Sound.h"

#include <filesystem>
#include <optional>
#include <string>

namespace hari {

/// Reads a RIFF WAVE file of 8-, 16-, 24- or 32-bit PCM or 32-bit float samples. On failure
/// returns nothing and sets `error` to the reason.
std::optional<Sound> readWav(const std::filesystem::path& file, std::string& error);

} // namespace hari

#pragma once

#include <filesystem>
#include <string>

namespace hari::app {

/// Writes `text` to `file`, replacing it. False when any part of it failed to reach the file,
/// closing included: a full disk often shows only when the last buffer is flushed.
bool writeTextFile(const std::filesystem::path& file, const std::string& text);

} // namespace hari::app

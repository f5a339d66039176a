#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace hari::fuzz {

/// A folder of this process's own where each input is written as the file a reader expects.
const std::filesystem::path& scratch();
/// Writes `size` bytes to `file` under the scratch folder, creating its folders; returns the path.
std::filesystem::path writeScratch(const std::string& file, const std::uint8_t* data, std::size_t size);
/// Writes text to `file` under the scratch folder; returns the path.
std::filesystem::path writeScratch(const std::string& file, const std::string& text);
/// Empties the scratch folder, so one input's files never reach the next.
void clearScratch();

} // namespace hari::fuzz

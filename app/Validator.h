#pragma once

#include <filesystem>

namespace hari::app {

/// Checks the build list, every scene file and every template of a scenes folder against the
/// assets declared in `assets`; prints each error and returns the exit code (0 when all are valid, 1 otherwise).
int validateScenes(const std::filesystem::path& folder, const std::filesystem::path& assets);

} // namespace hari::app

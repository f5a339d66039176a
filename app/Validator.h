#pragma once

#include <filesystem>

namespace hari::app {

/// Checks the build list, every scene file and every template of a scenes folder; prints each
/// error and returns the exit code (0 when all are valid, 1 otherwise).
int validateScenes(const std::filesystem::path& folder);

} // namespace hari::app

#pragma once

#include <filesystem>

namespace hari::app {

/// Checks the build list, every scene file and every template of a scenes folder against the
/// assets declared in `assets`, and every model of assets/models against its budget; prints each error and returns the
/// exit code (0 when all are valid, 1 otherwise). Every registered component class that no scene or template places is
/// reported as a warning, and with `strict` it fails the check too.
int validateScenes(const std::filesystem::path& folder, const std::filesystem::path& assets, bool strict = false);

} // namespace hari::app

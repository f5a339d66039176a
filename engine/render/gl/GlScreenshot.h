#pragma once

#include <filesystem>

namespace hari::gl {

/// Writes the window framebuffer's `width` × `height` pixels as drawn so far (before the
/// swap) to a PNG file; false, with an error logged, when the file cannot be written.
bool writeScreenshot(const std::filesystem::path& file, int width, int height);

} // namespace hari::gl

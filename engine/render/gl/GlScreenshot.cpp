/*
 * Reads the window's pixels back from OpenGL and saves them as an RGB PNG, flipping the rows and
 * dropping alpha on the way.
 */
#include "engine/render/gl/GlScreenshot.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

namespace hari::gl {

bool writeScreenshot(const std::filesystem::path& file, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The copy below takes rows to be exactly width * 4 bytes apart, so padding is ruled out
    // whatever alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; PNG rows top-down. Alpha is dropped: the window is opaque.
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // Output row y comes from GL row height - 1 - y: at height 720, row 0 is read from row 719.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rows[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
                    pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4 + c];
    if (!stbi_write_png(file.string().c_str(), width, height, 3, rows.data(), width * 3)) {
        log::error("Cannot write the screenshot {}", file.string());
        return false;
    }
    return true;
}

} // namespace hari::gl

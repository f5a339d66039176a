/*
 * Tests a picture in two stages, first the header's size and then, if asked, a full decode that is
 * thrown away.
 */
#include "engine/assets/PictureCheck.h"

#include <stb_image.h>

namespace hari {

std::string pictureFault(const std::filesystem::path& file, PictureRead read) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(file.c_str(), &width, &height, &channels))
        return std::string("not a readable PNG (") + stbi_failure_reason() + ")";
    // Checked before decoding, so a header that claims a vast picture costs no memory.
    if (width > mostPictureSide || height > mostPictureSide)
        return std::to_string(width) + " × " + std::to_string(height) + " pixels, more than the " +
               std::to_string(mostPictureSide) + " a side a picture may have";
    // A file cut short after its header passes here; only the full decode below finds that.
    if (read == PictureRead::Header)
        return {};
    // Four channels are forced, so the largest allowed picture takes 8192 × 8192 × 4 bytes, 256
    // MiB, while it is checked.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    std::string fault = pixels ? std::string() : std::string("not a readable PNG (") + stbi_failure_reason() + ")";
    stbi_image_free(pixels);
    return fault;
}

} // namespace hari

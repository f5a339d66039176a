#pragma once

#include <filesystem>
#include <string>

namespace hari {

/// The widest and tallest picture a texture or sprite may be, in pixels.
inline constexpr int mostPictureSide = 8192;

/// How far a picture file is read to check it.
enum class PictureRead {
    /// Only its header: the kind and size, cheap enough for every start of the game.
    Header,
    /// Every pixel, as the renderer decodes it.
    Whole,
};

/// What is wrong with the picture `file` as a texture or sprite (not a picture stb_image reads,
/// cut short, larger than mostPictureSide a side); empty when it is fine.
std::string pictureFault(const std::filesystem::path& file, PictureRead read);

} // namespace hari

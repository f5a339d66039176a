#include "engine/audio/SoundFileBytes.h"

#include "engine/core/JsonFile.h"

#include <fstream>
#include <iterator>

namespace hari {

std::optional<std::vector<unsigned char>> readSoundFileBytes(const std::filesystem::path& file, std::string& error) {
    if (isSpecialFile(file)) {
        error = "is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    return std::vector<unsigned char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace hari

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

std::string soundShapeFault(std::uint32_t channels, std::uint32_t rate) {
    if (channels == 0 || rate == 0)
        return "no channels or no sample rate";
    // The further channels of a surround file would be lost without a word.
    if (channels > 2)
        return std::to_string(channels) + " channels; only mono and stereo are supported";
    // Outside what any recording uses, a rate is a damaged header, and resampling from it would
    // make nothing of the sound.
    constexpr std::uint32_t lowestRate = 1000;
    constexpr std::uint32_t highestRate = 384000;
    if (rate < lowestRate || rate > highestRate)
        return "a sample rate of " + std::to_string(rate) + " is outside " + std::to_string(lowestRate) + " to " +
               std::to_string(highestRate);
    return {};
}

} // namespace hari

/*
 * Turns a WAVE file into interleaved float samples; integer samples are scaled to run from -1 to
 * just under 1, float samples pass through as stored. readWav loads the whole file, walks its
 * chunks to find the format and the sample data, and only then checks the format and decodes, so
 * the two chunks may come in either order. The helpers read through raw pointers without testing
 * bounds, so the size tests in readWav and the call to checkFormat have to come before them.
 */
#include "engine/audio/WavFile.h"

#include "engine/audio/SoundFileBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace hari {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bits = 0;
};

// Works from the last byte down so that the first ends up lowest: bytes 34 12 give 0x1234. The
// result holds at most 4 bytes.
std::uint32_t readLe(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

Format readFormat(const std::uint8_t* p, std::size_t size) {
    Format f;
    f.tag = static_cast<std::uint16_t>(readLe(p, 2));
    f.channels = static_cast<std::uint16_t>(readLe(p + 2, 2));
    f.sampleRate = readLe(p + 4, 4);
    f.bits = static_cast<std::uint16_t>(readLe(p + 14, 2));
    // The extensible form carries the real format in the first two bytes of its sub-format.
    if (f.tag == formatExtensible && size >= 26)
        f.tag = static_cast<std::uint16_t>(readLe(p + 24, 2));
    return f;
}

float decodeSample(const std::uint8_t* p, const Format& f) {
    switch (f.bits) {
    // Eight-bit samples are unsigned with silence at 128: 0 gives -1 and 255 about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(readLe(p, 2))) / 32768.0f;
    case 24: {
        // Shifting left by 8 puts the sample's sign bit at the top, and shifting back spreads it:
        // bytes FF FF FF become 0xFFFFFF00, then -1.
        const auto v = static_cast<std::int32_t>(readLe(p, 3) << 8) >> 8;
        return static_cast<float>(v) / 8388608.0f;
    }
    default:
        if (f.tag == formatFloat) {
            const std::uint32_t bits = readLe(p, 4);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            return v;
        }
        return static_cast<float>(static_cast<std::int32_t>(readLe(p, 4))) / 2147483648.0f;
    }
}

std::string checkFormat(const Format& f) {
    if (f.tag != formatPcm && f.tag != formatFloat)
        return "only PCM and float samples are supported";
    if (std::string fault = soundShapeFault(f.channels, f.sampleRate); !fault.empty())
        return fault;
    const bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    if ((f.tag == formatPcm && !pcmBits) || (f.tag == formatFloat && f.bits != 32))
        return "unsupported sample size of " + std::to_string(f.bits) + " bits";
    return {};
}

} // namespace

std::optional<Sound> readWav(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::vector<unsigned char>> read = readSoundFileBytes(file, error);
    if (!read)
        return std::nullopt;
    const std::vector<std::uint8_t>& bytes = *read;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        // A size that runs past the end of the file is cut to the bytes that are there, so later
        // reads stay inside the buffer.
        const std::size_t size = std::min<std::size_t>(readLe(chunk + 4, 4), bytes.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16)
            format = readFormat(chunk + 8, size);
        else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks are padded to an even length that their size leaves out: size 5 moves on by 14
        // bytes.
        at += 8 + size + (size & 1);
    }
    if (!format || !data) {
        error = format ? "no data chunk" : "no format chunk";
        return std::nullopt;
    }
    if (error = checkFormat(*format); !error.empty())
        return std::nullopt;
    Sound sound;
    sound.sampleRate = static_cast<int>(format->sampleRate);
    sound.channels = format->channels;
    // checkFormat has left 1 to 4 bytes here, never 0. For 11 bytes of 16-bit stereo, 11 / 4 is 2
    // frames, so 4 samples.
    const std::size_t width = format->bits / 8;
    // A trailing partial frame is dropped, so every channel has the same number of samples.
    const std::size_t count = dataSize / (width * format->channels) * format->channels;
    sound.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        sound.samples.push_back(decodeSample(data + i * width, *format));
    return sound;
}

} // namespace hari

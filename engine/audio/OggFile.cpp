/*
 * Turns Ogg Vorbis files into sounds, either decoded whole or only checked so they can be streamed
 * later. Both ways read the file into memory, refuse one whose last page is missing or incomplete,
 * open the decoder on those bytes and check channels and rate. One then decodes every frame, while
 * the other asks for the length alone. The decoder reads the bytes in place, so they must outlive
 * it, and each path closes it by hand.
 */
#include "engine/audio/OggFile.h"

#include "engine/audio/SoundFileBytes.h"

// The decoder is compiled here, once for the engine.
#include <stb/stb_vorbis.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace hari {

namespace {

// An Ogg page is at most 27 + 255 + 255 × 255 bytes; the last one lies within this tail.
constexpr std::size_t pageTail = 27 + 255 + 255 * 255;
// A bit in the page's header type, the byte at offset 5.
constexpr std::uint8_t endOfStream = 0x04;

// Size of a page from its own header: 27 fixed bytes, a table whose length is byte 26, and a body
// as long as the table's entries add up to. A table of 255 and 10 gives 27 + 2 + 265 = 294.
// Returns 0 when the header or table runs past the available bytes.
std::size_t pageSize(const unsigned char* page, std::size_t available) {
    if (available < 27 || available < 27u + page[26])
        return 0;
    std::size_t size = 27u + page[26];
    for (int i = 0; i < page[26]; ++i)
        size += page[27 + i];
    return size;
}

// A cut-short file loses its last page, or ends on a page that does not close the stream.
bool endsWhole(const std::vector<unsigned char>& bytes) {
    const std::size_t from = bytes.size() > pageTail ? bytes.size() - pageTail : 0;
    // Searches backwards for the last page. The loop steps down before its body runs, so in a
    // 100-byte file the first offset tried is 95 and the last is 0; the few bytes skipped at the
    // end are too short for a page header.
    for (std::size_t at = bytes.size() < 4 ? 0 : bytes.size() - 4; at-- > from;) {
        const unsigned char* page = bytes.data() + at;
        // The letters OggS can also turn up inside a page's body, so a match counts only if its
        // size reaches exactly to the end of the file.
        if (std::memcmp(page, "OggS", 4) == 0 && pageSize(page, bytes.size() - at) == bytes.size() - at)
            return (page[5] & endOfStream) != 0;
    }
    return false;
}

std::string describe(int code) {
    return code == VORBIS_invalid_first_page || code == VORBIS_missing_capture_pattern
               ? "not an Ogg Vorbis file"
               : "damaged Ogg Vorbis data (decoder error " + std::to_string(code) + ")";
}

stb_vorbis* openChecked(const std::vector<unsigned char>& bytes, std::string& error) {
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    // Only a file that starts like Ogg gets the tail check; others go on to the decoder and are
    // reported as not Ogg Vorbis, not as cut short.
    if (ogg && !endsWhole(bytes)) {
        error = "cut short: its last Ogg page is missing or incomplete";
        return nullptr;
    }
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
    if (!vorbis) {
        error = ogg ? describe(code) : "not an Ogg Vorbis file";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // The assignment also clears error when the shape is fine. The decoder is already open here,
    // so a refusal has to close it.
    if (error = soundShapeFault(static_cast<std::uint32_t>(info.channels), info.sample_rate); !error.empty()) {
        stb_vorbis_close(vorbis);
        return nullptr;
    }
    return vorbis;
}

Sound soundOf(stb_vorbis* vorbis) {
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    Sound sound;
    sound.sampleRate = static_cast<int>(info.sample_rate);
    sound.channels = info.channels;
    return sound;
}

// A file's bytes and the decoder reading them; the decoder keeps pointing into the bytes, which
// a move of the vector leaves where they are.
struct OpenedOgg {
    std::vector<unsigned char> bytes;
    stb_vorbis* vorbis = nullptr;
};

// The result owns the bytes but has no destructor for the decoder: the caller must close it, while
// the result is still alive.
std::optional<OpenedOgg> openOgg(const std::filesystem::path& file, std::string& error) {
    auto bytes = readSoundFileBytes(file, error);
    if (!bytes)
        return std::nullopt;
    OpenedOgg opened{std::move(*bytes)};
    opened.vorbis = openChecked(opened.bytes, error);
    if (!opened.vorbis)
        return std::nullopt;
    return opened;
}

} // namespace

std::optional<Sound> readOgg(const std::filesystem::path& file, std::string& error) {
    const std::optional<OpenedOgg> opened = openOgg(file, error);
    if (!opened)
        return std::nullopt;
    stb_vorbis* vorbis = opened->vorbis;
    Sound sound = soundOf(vorbis);
    // Counted per channel, so the buffer needs this times the channels.
    const std::size_t expected = stb_vorbis_stream_length_in_samples(vorbis);
    sound.samples.resize(expected * static_cast<std::size_t>(sound.channels));
    std::size_t done = 0;
    while (done < expected) {
        // Takes its room in floats but returns frames per channel. For 44100 stereo frames with
        // 1024 done, it writes from float 2048 on and has room for 86152.
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis, sound.channels,
                                                                 sound.samples.data() + done * sound.channels,
                                                                 static_cast<int>((expected - done) * sound.channels));
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    // Read before the close, which frees the decoder holding the error.
    const int code = stb_vorbis_get_error(vorbis);
    stb_vorbis_close(vorbis);
    // A short count is refused outright, so a sound never ends in the zeros that resize put there.
    if (done < expected || done == 0) {
        error = done == 0 ? "holds no audio"
                          : "damaged: decoding stopped at frame " + std::to_string(done) + " of " +
                                std::to_string(expected) + " (decoder error " + std::to_string(code) + ")";
        return std::nullopt;
    }
    return sound;
}

std::optional<Sound> openOggStream(const std::filesystem::path& file, std::string& error) {
    const std::optional<OpenedOgg> opened = openOgg(file, error);
    if (!opened)
        return std::nullopt;
    stb_vorbis* vorbis = opened->vorbis;
    Sound sound = soundOf(vorbis);
    sound.streamFrames = stb_vorbis_stream_length_in_samples(vorbis);
    stb_vorbis_close(vorbis);
    if (sound.streamFrames == 0) {
        error = "holds no audio";
        return std::nullopt;
    }
    // A non-empty streamFile is what makes the sound count as streamed, with its length taken from
    // streamFrames.
    sound.streamFile = file;
    return sound;
}

} // namespace hari

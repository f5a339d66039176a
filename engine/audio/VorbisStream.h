#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

struct stb_vorbis;

namespace hari {

/// Reads an Ogg Vorbis file block by block as it plays, so a long piece never sits decoded in
/// memory. Used on the audio thread: no allocation after it opens, no logging.
class VorbisStream {
public:
    /// Opens `file` for `channels` interleaved channels; null when it cannot be opened.
    static std::unique_ptr<VorbisStream> open(const std::filesystem::path& file, int channels);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    /// Decodes up to `frames` frames into `out`, starting over at the end when `loop`; returns
    /// the frames decoded, fewer than asked only at the end (or at damage, which then reads as
    /// the end: the rest plays silence).
    std::size_t read(float* out, std::size_t frames, bool loop);

private:
    VorbisStream(stb_vorbis* file, int channels) : file(file), channels(channels) {}

    stb_vorbis* file;
    int channels;
    bool ended = false;
};

} // namespace hari

#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace hari {

/// Decoded audio: interleaved float samples in -1 … 1; or, for a streamed sound (music, long
/// ambience), the file it is read from as it plays, with no samples held.
struct Sound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
    /// The Ogg Vorbis file a streamed sound is decoded from in blocks; empty when decoded.
    std::filesystem::path streamFile;
    /// Frames of a streamed sound (a decoded one counts its samples).
    std::size_t streamFrames = 0;

    bool streamed() const { return !streamFile.empty(); }
    /// Frames per channel.
    std::size_t frames() const {
        return streamed() ? streamFrames : channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    /// Length in seconds at normal pitch.
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

} // namespace hari

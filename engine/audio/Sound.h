#pragma once

#include <vector>

namespace hari {

/// Decoded audio: interleaved float samples in -1 … 1.
struct Sound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    /// Length in seconds at normal pitch.
    float seconds() const {
        return samples.empty() ? 0.0f
                               : static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels);
    }
};

} // namespace hari

#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <deque>

namespace hari {

/// The headless backend: plays nothing and records what was started, so tests and the state
/// dump can see it.
class NullAudioBackend final : public AudioBackend {
public:
    /// How many of the latest sounds are kept; a long run forgets the oldest.
    static constexpr std::size_t capacity = 512;

    void play(VoiceId voice, const PlayedSound& what, const Sound& sound) override;
    void stop(VoiceId voice) override;

    /// The latest started sounds, oldest first.
    const std::deque<PlayedSound>& played() const { return record; }
    /// Every sound started so far, including those no longer kept.
    std::size_t playedCount() const { return total; }

private:
    std::deque<PlayedSound> record;
    std::size_t total = 0;
};

} // namespace hari

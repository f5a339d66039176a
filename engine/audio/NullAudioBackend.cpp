/*
 * Keeps a bounded history of started sounds, while the total counts on past the limit.
 */
#include "engine/audio/NullAudioBackend.h"

namespace hari {

void NullAudioBackend::play(VoiceId, const PlayedSound& what, const Sound&) {
    if (record.size() == capacity)
        record.pop_front();
    record.push_back(what);
    ++total;
}

void NullAudioBackend::stop(VoiceId) {}

} // namespace hari

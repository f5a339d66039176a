#include "engine/audio/AudioSystem.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hari {

namespace {

// Real time is summed from float frame lengths; a sound due to end on this frame must not
// last one more because of the rounding.
constexpr double endTolerance = 1e-6;

} // namespace

AudioSystem::AudioSystem(const Time& time, const AssetLibrary& assets)
    : time(time), assets(assets), bank(assets), device(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    device = std::move(backend);
    voices.clear();
}

const NullAudioBackend* AudioSystem::recorder() const { return dynamic_cast<const NullAudioBackend*>(device.get()); }

VoiceId AudioSystem::play(PlayedSound what) {
    if (what.clip.empty())
        return 0;
    const Sound* sound = bank.find(what.clip);
    if (!sound) {
        if (!assets.has(AssetKind::Sound, what.clip))
            log::warning("No sound '{}' is declared in assets/sounds.json{}; nothing plays", what.clip,
                         what.source.empty() ? "" : " (audio source '" + what.source + "')");
        return 0;
    }
    std::erase_if(voices, [this](const Voice& v) { return ended(v); });
    what.volume = std::clamp(what.volume, 0.0f, 1.0f);
    what.time = time.time;
    // A pitch of 0 holds the sound where it is, so it never reaches its end.
    const double speed = std::abs(what.pitch);
    const double endsAt = what.loop || speed == 0.0 ? std::numeric_limits<double>::infinity()
                                                     : time.unscaledTime + sound->seconds() / speed;
    const VoiceId id = ++lastId;
    device->play(id, what, *sound);
    voices.push_back({id, endsAt, std::move(what)});
    return id;
}

void AudioSystem::stop(VoiceId voice) {
    auto it = std::find_if(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices.end())
        return;
    if (!ended(*it))
        device->stop(voice);
    voices.erase(it);
}

void AudioSystem::move(VoiceId voice, const math::Vec3& position) {
    if (isPlaying(voice))
        device->move(voice, position);
}

bool AudioSystem::isPlaying(VoiceId voice) const {
    return voice != 0 && std::any_of(voices.begin(), voices.end(),
                                     [&](const Voice& v) { return v.id == voice && !ended(v); });
}

void AudioSystem::playClipAtPoint(const AssetName<AssetKind::Sound>& clip, const math::Vec3& position, float volume) {
    PlayedSound what;
    what.clip = clip.name;
    what.position = position;
    what.volume = volume;
    play(std::move(what));
}

std::vector<PlayedSound> AudioSystem::playing() const {
    std::vector<PlayedSound> out;
    for (const Voice& v : voices)
        if (!ended(v))
            out.push_back(v.what);
    return out;
}

bool AudioSystem::ended(const Voice& voice) const { return time.unscaledTime >= voice.endsAt - endTolerance; }

} // namespace hari

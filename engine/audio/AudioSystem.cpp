/*
 * Keeps the list of sounding voices and levels each one for the listener. play looks the clip up
 * in the sound bank, levels it, makes room if all voices are taken and only then hands it to the
 * device. Moves, volume settings, listener changes and suspension just store state; update, run
 * once a frame, turns that state into new gains and pans and sends on those that changed. A voice
 * ends by the clock, when unscaled time reaches its stored end, so nothing is asked of the device.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioMixer.h"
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

// Fall-off with distance, held constant inside minDistance and beyond maxDistance. With near 2 and
// far 10, a sound 4 away gets 1 - 2 / 8 = 0.75 when linear and 2 / 4 = 0.5 otherwise. Past 10 the
// linear curve stays at 0, while the other stays at 0.2 and never falls silent.
float rolloffGain(const PlayedSound& s, float distance) {
    // The floor keeps near / d from dividing by zero, and far is never below near because
    // std::clamp needs ordered bounds.
    const float near = std::max(s.minDistance, 1e-3f);
    const float far = std::max(s.maxDistance, near);
    const float d = std::clamp(distance, near, far);
    if (s.rolloff == Rolloff::Linear)
        return far > near ? 1.0f - (d - near) / (far - near) : 1.0f;
    return near / d;
}

} // namespace

AudioSystem::AudioSystem(const Time& time, const AssetLibrary& assets)
    : time(time), assets(assets), bank(assets), device(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    device = std::move(backend);
    // lastId keeps counting, so an id handed out before the change matches no later voice.
    voices.clear();
}

const NullAudioBackend* AudioSystem::recorder() const { return dynamic_cast<const NullAudioBackend*>(device.get()); }

VoiceId AudioSystem::play(PlayedSound what) {
    if (what.clip.empty())
        return 0;
    const Sound* sound = bank.find(what.clip);
    if (!sound) {
        // A sound that is declared but fails to decode was already logged by the bank, so only an
        // undeclared name is warned about here.
        if (!assets.has(AssetKind::Sound, what.clip))
            log::warning("No sound '{}' is declared in assets/sounds.json{}; nothing plays", what.clip,
                         what.source.empty() ? "" : " (audio source '" + what.source + "')");
        return 0;
    }
    // Voices that have run out must not count towards maxVoices or be picked as the one to steal.
    std::erase_if(voices, [this](const Voice& v) { return ended(v); });
    what.volume = std::clamp(what.volume, 0.0f, 1.0f);
    what.time = time.time;
    // Levelled before makeRoom, which compares the gain as heard and not the requested volume.
    level(what);
    if (!makeRoom(what.gain))
        return 0;
    // A pitch of 0 holds the sound where it is, so it never reaches its end.
    const double speed = std::abs(what.pitch);
    // The start stamp above is game time, but the end is in unscaled time. Two seconds of sound at
    // pitch 0.5, or -0.5, end 4 seconds from now.
    const double endsAt = what.loop || speed == 0.0 ? std::numeric_limits<double>::infinity()
                                                    : time.unscaledTime + sound->seconds() / speed;
    const VoiceId id = ++lastId;
    // The device gets the sound before the next line moves it into the list.
    device->play(id, what, *sound);
    voices.push_back({id, endsAt, std::move(what)});
    return id;
}

bool AudioSystem::makeRoom(float gain) {
    if (voices.size() < maxVoices)
        return true;
    // Among equally quiet voices min_element returns the first, which is the oldest, since voices
    // are appended as they start.
    auto quietest = std::min_element(voices.begin(), voices.end(),
                                     [](const Voice& a, const Voice& b) { return a.what.gain < b.what.gain; });
    // A tie goes to the newcomer: only a strictly louder quietest voice turns it away.
    if (quietest->what.gain > gain)
        return false;
    device->stop(quietest->id);
    voices.erase(quietest);
    return true;
}

void AudioSystem::stop(VoiceId voice) {
    auto it = std::find_if(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices.end())
        return;
    if (!ended(*it))
        device->stop(voice);
    voices.erase(it);
}

void AudioSystem::setVoice(VoiceId voice, const math::Vec3& position, float volume) {
    for (Voice& v : voices)
        if (v.id == voice && !ended(v)) {
            // Only stored here. The gain stays as it was, so the next update sees the difference
            // and sends it.
            v.what.position = position;
            v.what.volume = std::clamp(volume, 0.0f, 1.0f);
        }
}

bool AudioSystem::isPlaying(VoiceId voice) const {
    return voice != 0 &&
           std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.id == voice && !ended(v); });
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

void AudioSystem::setListener(const math::Vec3& position, const math::Quat& rotation) {
    listener = position;
    listenerRotation = rotation;
}

void AudioSystem::setMusicVolume(float volume) { music = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::setEffectsVolume(float volume) { effects = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::setSuspended(bool suspended) { quiet = suspended; }

void AudioSystem::update() {
    std::erase_if(voices, [this](const Voice& v) { return ended(v); });
    for (Voice& v : voices) {
        // The old values are kept to compare with, so a voice whose level did not change costs the
        // device no call.
        const float gain = v.what.gain, pan = v.what.pan;
        level(v.what);
        if (v.what.gain != gain || v.what.pan != pan)
            sendGains(v);
    }
}

void AudioSystem::sendGains(const Voice& voice) {
    const math::Vec2 ears = AudioMixer::earGains(voice.what.gain, voice.what.pan);
    device->setGains(voice.id, ears.x, ears.y);
}

void AudioSystem::level(PlayedSound& what) const {
    // Suspension wins over both settings. It only zeroes the gain, so end times run on and voices
    // still expire while unheard.
    const float setting = quiet ? 0.0f : what.bus == AudioBus::Music ? music : effects;
    what.gain = what.volume * setting;
    what.pan = 0.0f;
    if (!what.spatial)
        return;
    // The direction in the listener's own frame: +X is its right.
    const math::Vec3 heard = glm::inverse(listenerRotation) * (what.position - listener);
    const float distance = glm::length(heard);
    what.gain *= rolloffGain(what, distance);
    // At the listener's own position there is no direction to divide out, so the sound is centred.
    // Otherwise the pan is the share of the distance that lies to the right: 3 right and 4 ahead
    // gives 0.6.
    what.pan = distance > 1e-4f ? std::clamp(heard.x / distance, -1.0f, 1.0f) : 0.0f;
}

// An endless voice has an infinite endsAt, which the tolerance leaves infinite, so it never ends
// here.
bool AudioSystem::ended(const Voice& voice) const { return time.unscaledTime >= voice.endsAt - endTolerance; }

} // namespace hari

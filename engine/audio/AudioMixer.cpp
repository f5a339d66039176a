/*
 * Turns sounds of differing rates and pitches into stereo output by stepping a fractional read
 * position through each sound's frames. play fixes a voice's start and step; each mix then adds
 * the voices one by one, advances their positions, drops those that ended and clips the sum.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/Sound.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace hari {

AudioMixer::AudioMixer(int sampleRate) : rate(sampleRate) { assert(sampleRate > 0); }

void AudioMixer::play(VoiceId voice, const PlayedSound& what, const Sound& sound) {
    // Replaces a voice that already has this id, so ids stay unique in `voices`.
    stop(voice);
    const std::size_t frames = sound.channels > 0 ? sound.samples.size() / static_cast<std::size_t>(sound.channels) : 0;
    // add and sampleAt divide by the channel count and index samples without checking, and rely on
    // empty sounds being turned away here.
    if (frames == 0 || sound.sampleRate <= 0)
        return;
    // A 22050 Hz sound at pitch 1 into a 44100 Hz output steps 0.5, so each sound frame spans two
    // output frames.
    const double step = static_cast<double>(what.pitch) * sound.sampleRate / rate;
    // Backwards play starts at the last frame.
    const double start = step < 0.0 ? static_cast<double>(frames - 1) : 0.0;
    voices.push_back({voice, &sound, start, step, std::max(what.volume, 0.0f), what.position, what.loop});
}

void AudioMixer::stop(VoiceId voice) {
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::move(VoiceId voice, const math::Vec3& position) {
    for (Voice& v : voices)
        if (v.id == voice)
            v.at = position;
}

float AudioMixer::attenuation(float distance) {
    // Distance 0.2 gives 1, 4 gives 0.25 and 80 gives 1 / 50 = 0.02. The lower clamp also keeps a
    // distance of 0 from dividing by zero.
    return minDistance / std::clamp(distance, minDistance, maxDistance);
}

void AudioMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::erase_if(voices, [&](Voice& v) { return !add(v, out, frames); });
    // Clipping waits until all voices are summed, so opposite samples can still cancel out.
    for (float* sample = out; sample != out + frames * 2; ++sample)
        *sample = std::clamp(*sample, -1.0f, 1.0f);
}

bool AudioMixer::add(Voice& voice, float* out, std::size_t frames) const {
    const Sound& sound = *voice.sound;
    const double length = static_cast<double>(sound.samples.size() / static_cast<std::size_t>(sound.channels));
    const float gain = voice.volume * attenuation(glm::distance(voice.at, listener));
    const int right = sound.channels > 1 ? 1 : 0;
    for (std::size_t i = 0; i < frames; ++i) {
        if (voice.loop)
            voice.frame -= std::floor(voice.frame / length) * length;
        else if (voice.frame < 0.0 || voice.frame > length - 1.0)
            return false;
        out[2 * i] += gain * sampleAt(sound, voice.frame, 0, voice.loop);
        out[2 * i + 1] += gain * sampleAt(sound, voice.frame, right, voice.loop);
        voice.frame += voice.step;
    }
    // Drops a voice that ran out exactly with this buffer now, rather than counting it until the
    // next mix.
    return voice.loop || (voice.frame >= 0.0 && voice.frame <= length - 1.0);
}

float AudioMixer::sampleAt(const Sound& sound, double frame, int channel, bool loop) {
    const std::size_t length = sound.samples.size() / static_cast<std::size_t>(sound.channels);
    const auto first = static_cast<std::size_t>(frame);
    // A looping sound interpolates from its last frame back to its first.
    const std::size_t second = first + 1 < length ? first + 1 : (loop ? 0 : first);
    // Frame 2.25 blends frames 2 and 3 as a + (b - a) * 0.25.
    const auto fraction = static_cast<float>(frame - static_cast<double>(first));
    const float a = sound.samples[first * sound.channels + channel];
    const float b = sound.samples[second * sound.channels + channel];
    return a + (b - a) * fraction;
}

} // namespace hari

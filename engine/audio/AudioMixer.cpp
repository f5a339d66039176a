/*
 * Sums the playing voices into a stereo buffer and limits the result. For each voice, mix() calls
 * add(), which runs addFrom() with a reader for decoded or streamed sound; the reader fetches one
 * interpolated frame, and addFrom() applies the gliding gain and moves the position on. play(),
 * stop() and setGains() only change the voice list or a voice's target, so their effect is heard
 * in the next mix(). The list has no lock, so calls from several threads must be serialized by the
 * caller.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/Sound.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace hari {

namespace {

// Long enough that a step in gain is no click, short enough that a stop sounds at once.
constexpr double rampSeconds = 0.005;
// How fast the limiter lets the mix back up after a loud moment: from silence to full in this.
constexpr double releaseSeconds = 0.25;

} // namespace

// At 48000 frames a second a full swing takes 240 frames and the limiter recovers by 1/12000 a
// frame. The ramp is at least one frame, as addFrom() computes its lengths from it.
AudioMixer::AudioMixer(int sampleRate)
    : rate(sampleRate), rampFrames(std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate * rampSeconds))),
      release(static_cast<float>(1.0 / (sampleRate * releaseSeconds))) {
    assert(sampleRate > 0);
}

// The scale by √2 brings the centre to full gain, and the cap keeps the nearer ear from going
// above it: pan 0.5 gives about 0.54 left and 1 right, pan 1 gives 0 and 1.
math::Vec2 AudioMixer::earGains(float gain, float pan) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float full = std::numbers::sqrt2_v<float>;
    return {gain * std::min(1.0f, full * std::cos(angle)), gain * std::min(1.0f, full * std::sin(angle))};
}

void AudioMixer::play(VoiceId voice, const PlayedSound& what, const Sound& sound) {
    // A voice started again under the same id is cut without a fade, and it is gone even if the
    // new sound turns out unplayable.
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
    const std::size_t frames = sound.frames();
    if (frames == 0 || sound.sampleRate <= 0 || sound.channels <= 0)
        return;
    // A 44100 Hz sound at pitch 1 on a 48000 Hz output advances 0.91875 frames per output frame.
    double step = static_cast<double>(what.pitch) * sound.sampleRate / rate;
    const math::Vec2 gain = earGains(what.gain, what.pan);
    Voice v{voice, &sound, 0.0, step, gain, gain, what.loop};
    if (sound.streamed()) {
        // A file that cannot be opened now (moved, damaged since it was checked) plays silence.
        v.stream = VorbisStream::open(sound.streamFile, sound.channels);
        if (!v.stream)
            return;
        // The one extra frame is room for the frame fillBlock() carries over from the block
        // before.
        v.block.resize((streamBlock + 1) * static_cast<std::size_t>(sound.channels));
        // A stream is read forwards only, so a negative pitch plays it forwards at the same speed.
        v.step = std::abs(step);
    } else if (step < 0.0) {
        // Backwards play starts at the last frame.
        v.frame = static_cast<double>(frames - 1);
    }
    voices.push_back(std::move(v));
}

void AudioMixer::stop(VoiceId voice) {
    for (Voice& v : voices)
        if (v.id == voice) {
            v.stopping = true;
            v.target = math::Vec2(0.0f);
        }
    // A voice already at zero has no ramp left to run, and the end of the ramp is what drops a
    // stopping voice, so it must be dropped here.
    std::erase_if(voices, [](const Voice& v) { return v.stopping && v.gain == math::Vec2(0.0f); });
}

void AudioMixer::setGains(VoiceId voice, float left, float right) {
    for (Voice& v : voices)
        if (v.id == voice && !v.stopping)
            v.target = {left, right};
}

void AudioMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    // add() mixes the voice as well as telling whether it stays, so it must run just once per
    // voice.
    std::erase_if(voices, [&](Voice& v) { return !add(v, out, frames); });
    limit(out, frames);
}

void AudioMixer::limit(float* out, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        const float peak = std::max(std::abs(out[2 * i]), std::abs(out[2 * i + 1]));
        const float wanted = peak > ceiling ? ceiling / peak : 1.0f;
        // The gain drops at once and recovers slowly: a peak of 1.8 halves it on that very frame.
        // Both ears share it, so limiting does not shift the pan, and it carries over from one
        // mix() to the next.
        limiterGain = std::min(wanted, limiterGain + release);
        out[2 * i] *= limiterGain;
        out[2 * i + 1] *= limiterGain;
    }
}

bool AudioMixer::add(Voice& voice, float* out, std::size_t frames) const {
    const bool going = voice.stream ? addFrom(voice, out, frames, &AudioMixer::streamedFrame)
                                    : addFrom(voice, out, frames, &AudioMixer::decodedFrame);
    if (!going || voice.stream || voice.loop)
        return going;
    const auto length = static_cast<double>(voice.sound->frames());
    // Drops a voice that stepped past its last frame now, not at the next mix(). Loops wrap
    // instead, and streams end in fillBlock().
    return voice.frame >= 0.0 && voice.frame <= length - 1.0;
}

template <typename Read>
bool AudioMixer::addFrom(Voice& voice, float* out, std::size_t frames, Read read) const {
    // A gain change glides in equal steps, none larger than a full swing over rampFrames.
    std::size_t ramp = 0;
    math::Vec2 delta(0.0f);
    if (voice.gain != voice.target) {
        const math::Vec2 change = voice.target - voice.gain;
        const float span = std::max(std::abs(change.x), std::abs(change.y));
        // A change from 1 to 0.5 takes 120 frames when rampFrames is 240. A ramp cut off by the
        // end of the buffer is worked out anew from the gain reached, so it goes on at about the
        // same slope.
        ramp = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(span * static_cast<float>(rampFrames))));
        delta = change / static_cast<float>(ramp);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        bool ended = false;
        const math::Vec2 s = read(voice, ended);
        if (ended)
            return false;
        if (ramp > 0) {
            // The last step takes the target itself, since a rounding remainder would start
            // another ramp in the next mix().
            voice.gain = --ramp == 0 ? voice.target : voice.gain + delta;
            if (voice.stopping && ramp == 0)
                return false;
        }
        out[2 * i] += voice.gain.x * s.x;
        out[2 * i + 1] += voice.gain.y * s.y;
        voice.frame += voice.step;
    }
    return true;
}

math::Vec2 AudioMixer::decodedFrame(Voice& voice, bool& ended) {
    const Sound& sound = *voice.sound;
    const std::size_t length = sound.frames();
    const auto end = static_cast<double>(length);
    if (voice.loop) {
        // A step is at most a few frames, far less than a sound, so one wrap a frame is enough
        // and cheaper than a division.
        if (voice.frame >= end)
            voice.frame -= end;
        else if (voice.frame < 0.0)
            voice.frame += end;
        // Catches a step longer than the sound: with 3 frames, position 10.5 becomes 7.5 above and
        // 1.5 here.
        if (voice.frame >= end || voice.frame < 0.0)
            voice.frame -= std::floor(voice.frame / end) * end;
    } else if (voice.frame < 0.0 || voice.frame > end - 1.0) {
        ended = true;
        return {};
    }
    const auto first = static_cast<std::size_t>(voice.frame);
    // A looping sound interpolates from its last frame back to its first.
    const std::size_t second = first + 1 < length ? first + 1 : (voice.loop ? 0 : first);
    const auto fraction = static_cast<float>(voice.frame - static_cast<double>(first));
    const std::size_t channels = static_cast<std::size_t>(sound.channels);
    // A mono sound feeds its one channel to both ears; channels past the second are not heard.
    const std::size_t right = channels > 1 ? 1 : 0;
    const float* a = sound.samples.data() + first * channels;
    const float* b = sound.samples.data() + second * channels;
    return {a[0] + (b[0] - a[0]) * fraction, a[right] + (b[right] - a[right]) * fraction};
}

math::Vec2 AudioMixer::streamedFrame(Voice& voice, bool& ended) {
    if (!fillBlock(voice)) {
        ended = true;
        return {};
    }
    // fillBlock() has made sure that the frame after this one is in the block too.
    const auto first = static_cast<std::size_t>(voice.frame);
    const auto fraction = static_cast<float>(voice.frame - static_cast<double>(first));
    const std::size_t channels = static_cast<std::size_t>(voice.sound->channels);
    const std::size_t right = channels > 1 ? 1 : 0;
    const float* a = voice.block.data() + first * channels;
    const float* b = a + channels;
    return {a[0] + (b[0] - a[0]) * fraction, a[right] + (b[right] - a[right]) * fraction};
}

bool AudioMixer::fillBlock(Voice& voice) {
    const std::size_t channels = static_cast<std::size_t>(voice.sound->channels);
    // A loop, as a large step can skip a whole block. With 4096 frames held, position 4095.5 moves
    // the last frame to the front and becomes 0.5, and the new frames follow from index 1.
    while (static_cast<std::size_t>(voice.frame) + 1 >= voice.blockFrames) {
        // The block's last frame stays in front, so interpolation runs across the seam.
        const std::size_t keep = voice.blockFrames > 0 ? 1 : 0;
        if (keep)
            std::copy_n(voice.block.data() + (voice.blockFrames - 1) * channels, channels, voice.block.data());
        voice.frame -= static_cast<double>(voice.blockFrames - keep);
        const std::size_t got = voice.stream->read(voice.block.data() + keep * channels, streamBlock, voice.loop);
        voice.blockFrames = keep + got;
        if (got == 0)
            return false;
    }
    return true;
}

} // namespace hari

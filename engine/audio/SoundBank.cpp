/*
 * Finds declared sounds by name and decodes each on first use. A lookup tries the cache, then the
 * asset library, then decodes the JSON entry, which is either a generated tone or a file read as
 * WAV or Ogg. The outcome is cached even when it is a failure, so a broken sound is decoded and
 * logged once. Decoding helpers pass their reason up in error, and only find logs it.
 */
#include "engine/audio/SoundBank.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlainName.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hari {

namespace {

constexpr int toneSampleRate = 44100;
// A tone that starts or stops at full amplitude clicks; a few milliseconds of ramp hide that.
constexpr float toneRampSeconds = 0.005f;
constexpr double longestToneSeconds = 60.0;
// Shorter than a millisecond is no sound at all, only the click of its ramp.
constexpr double shortestToneSeconds = 0.001;
// What a listener hears; above 20 kHz the samples could not even hold the wave (at 44.1 kHz).
constexpr double lowestToneHz = 20.0;
constexpr double highestToneHz = 20000.0;

// Builds a mono sine tone. Frequency and seconds are in effect required, since their default of 0
// falls outside the allowed range; volume falls back to 0.5.
std::optional<Sound> makeTone(const nlohmann::json& tone, std::string& error) {
    if (!tone.is_object()) {
        error = "\"tone\" must be an object";
        return std::nullopt;
    }
    for (const auto& [key, v] : tone.items())
        if ((key != "frequency" && key != "seconds" && key != "volume") || !v.is_number()) {
            error = "tone field '" + key + "' is unknown or not a number";
            return std::nullopt;
        }
    // Read as doubles, so a number beyond a float's range is refused rather than made infinite.
    const double frequency = tone.value("frequency", 0.0);
    const double seconds = tone.value("seconds", 0.0);
    const double volume = tone.value("volume", 0.5);
    // Written as not-in-range so that a NaN, which fails every comparison, is refused too.
    if (!(frequency >= lowestToneHz && frequency <= highestToneHz) ||
        !(seconds >= shortestToneSeconds && seconds <= longestToneSeconds) || !(volume >= 0.0 && volume <= 1.0)) {
        error = "a tone needs a frequency from 20 to 20000 Hz, 0.001 to 60 seconds and a volume from 0 to 1";
        return std::nullopt;
    }
    Sound sound;
    sound.sampleRate = toneSampleRate;
    const auto count = static_cast<std::size_t>(std::lround(seconds * toneSampleRate));
    sound.samples.resize(count);
    // Ramp length in samples, at most half the tone so that the rise and fall do not overlap:
    // 220.5 for a tone of 0.01 seconds or more, 44.1 for one of 0.002. The shortest length allowed
    // keeps it above zero for the divisions below.
    const float ramp = std::min(toneRampSeconds, static_cast<float>(seconds) / 2.0f) * toneSampleRate;
    const auto gain = static_cast<float>(volume);
    const auto hz = static_cast<float>(frequency);
    for (std::size_t i = 0; i < count; ++i) {
        const auto at = static_cast<float>(i);
        // The smallest of full level, rise and fall. The first sample is 0 and the last is 1 /
        // ramp, so both ends are close to silence.
        const float envelope = std::min({1.0f, at / ramp, static_cast<float>(count - i) / ramp});
        sound.samples[i] = gain * envelope * std::sin(2.0f * std::numbers::pi_v<float> * hz * at / toneSampleRate);
    }
    return sound;
}

} // namespace

SoundBank::SoundBank(const AssetLibrary& assets) : assets(assets) {}

const Sound* SoundBank::find(std::string_view name) {
    // An empty entry means an earlier decode failed; it answers null without trying again.
    if (auto it = cache.find(name); it != cache.end())
        return it->second ? &*it->second : nullptr;
    // An undeclared name is not cached, so the library is asked again next time.
    const nlohmann::json* definition = assets.find(AssetKind::Sound, name);
    if (!definition)
        return nullptr;
    std::string error;
    // Map entries do not move when others are added and a filled one is not replaced, so the
    // pointers returned stay valid as long as the bank.
    std::optional<Sound>& slot = cache[std::string(name)] = decode(*definition, error);
    if (!slot)
        log::error("{}: sound '{}': {}", (assets.folder() / "sounds.json").string(), name, error);
    return slot ? &*slot : nullptr;
}

bool SoundBank::checkAll() {
    bool ok = true;
    // find stands before ok so that it still runs after a failure; the other way round, the first
    // bad sound would hide the rest.
    for (const std::string& name : assets.names(AssetKind::Sound))
        ok = find(name) != nullptr && ok;
    return ok;
}

std::optional<Sound> SoundBank::decode(const nlohmann::json& definition, std::string& error) const {
    if (definition.is_object() && definition.size() == 1 && definition.contains("tone"))
        return makeTone(definition["tone"], error);
    // Counting the keys refuses unknown ones: a file entry with an added volume has 2 keys where 1
    // is expected.
    const bool isFile = definition.is_object() && definition.contains("file") &&
                        definition.size() == (definition.contains("stream") ? 2u : 1u);
    if (!isFile) {
        error = "expected {\"file\": \"name.ogg\"}, {\"file\": \"name.ogg\", \"stream\": true} or {\"tone\": {...}}";
        return std::nullopt;
    }
    const nlohmann::json& file = definition["file"];
    // The type is tested first because get throws on a value that is not a string.
    if (!file.is_string() || !isPlainName(file.get<std::string>())) {
        error = "\"file\" must name a file in the sounds folder";
        return std::nullopt;
    }
    // Fetched as JSON and not as bool, since a typed read would throw on a wrong type before it
    // could be reported.
    const nlohmann::json stream = definition.value("stream", nlohmann::json(false));
    if (!stream.is_boolean()) {
        error = "\"stream\" must be true or false";
        return std::nullopt;
    }
    const std::string name = file.get<std::string>();
    const std::filesystem::path path = assets.folder() / "sounds" / name;
    const bool ogg = path.extension() == ".ogg";
    std::optional<Sound> sound;
    if (stream.get<bool>() && !ogg)
        error = "only Ogg Vorbis files stream";
    else if (stream.get<bool>())
        sound = openOggStream(path, error);
    else
        sound = ogg ? readOgg(path, error) : readWav(path, error);
    // Puts the file's name before the reason, as the readers' messages do not carry it.
    if (!sound)
        error = "sounds/" + name + ": " + error;
    return sound;
}

} // namespace hari

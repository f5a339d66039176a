#include "engine/audio/AudioMixer.h"
#include "engine/audio/OggFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int rate = 48000;
// 10 ms of output, the block the budget is set for.
constexpr std::size_t block = rate / 100;

std::filesystem::path soundFile(const std::string& name) {
    return std::filesystem::path(HARI_SOURCE_DIR) / "assets/sounds" / (name + ".ogg");
}

struct Scene {
    std::vector<hari::Sound> sounds;
    hari::AudioMixer mixer{rate};

    Scene() {
        std::string error;
        // Music, two ambience beds and the fight cue stream from their files, as in the City.
        for (const char* name : {"CityEvening", "Traffic", "Wind", "GhostFight"})
            sounds.push_back(*hari::openOggStream(soundFile(name), error));
        for (const char* name : {"FootstepAsphalt", "Hit", "Swing", "DoorSlide", "Pickup", "CrossingBell", "Whoosh"})
            sounds.push_back(*hari::readOgg(soundFile(name), error));
        hari::VoiceId id = 0;
        for (std::size_t i = 0; i < 4; ++i)
            mixer.play(++id, played(0.0f, 1.0f), sounds[i]);
        // 28 effects around the listener, each with its own pan and pitch, looping so they all
        // sound for the whole run.
        for (int i = 0; i < 28; ++i)
            mixer.play(++id, played(std::sin(static_cast<float>(i)), 0.9f + 0.01f * static_cast<float>(i)),
                       sounds[4 + static_cast<std::size_t>(i) % 7]);
    }

    static hari::PlayedSound played(float pan, float pitch) {
        hari::PlayedSound p;
        p.loop = true;
        p.pitch = pitch;
        p.pan = pan;
        p.gain = 0.3f;
        return p;
    }
};

void AudioMix32Voices(benchmark::State& state) {
    Scene scene;
    std::vector<float> out(block * 2);
    float turn = 0.0f;
    for (auto _ : state) {
        // The listener turns a little each block, so every positioned voice glides to new gains.
        turn += 0.01f;
        for (hari::VoiceId id = 5; id <= 32; ++id) {
            const hari::math::Vec2 ears = hari::AudioMixer::earGains(0.3f, std::sin(turn + static_cast<float>(id)));
            scene.mixer.setGains(id, ears.x, ears.y);
        }
        scene.mixer.mix(out.data(), block);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(scene.mixer.voiceCount());
}
BENCHMARK(AudioMix32Voices)->Unit(benchmark::kMicrosecond);

} // namespace

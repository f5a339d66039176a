#include "engine/core/Random.h"
#include "engine/render/ParticleSimulation.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int emitterCount = 10;
constexpr std::size_t particlesEach = 1000;
constexpr float frameStep = 1.0f / 60.0f;

// Ten full emitters, half blended by opacity (which sorts its particles for the camera each
// frame), stepped and built into their draw batches once a frame, as the frame loop and the
// view builder do.
void BM_TenEmittersOfAThousandParticles(benchmark::State& state) {
    hari::ParticleSettings settings;
    settings.shape = hari::ParticleShape::Sphere;
    settings.radius = 1.0f;
    settings.rate = 600.0f;
    settings.lifetime = 2.0f;
    settings.gravity = 0.2f;
    settings.drag = 0.1f;
    settings.maxParticles = static_cast<int>(particlesEach);
    std::vector<hari::ParticleSimulation> emitters(emitterCount);
    std::vector<hari::ParticleSettings> looks(emitterCount, settings);
    hari::Random random(7);
    for (int i = 0; i < emitterCount; ++i) {
        looks[i].blend = i % 2 ? hari::ParticleBlend::Alpha : hari::ParticleBlend::Additive;
        looks[i].burstCount = static_cast<int>(particlesEach);
    }
    const hari::ParticlePose pose;
    for (auto _ : state) {
        std::size_t drawn = 0;
        for (int i = 0; i < emitterCount; ++i) {
            emitters[i].step(looks[i], pose, frameStep, true, particlesEach, random);
            drawn += emitters[i].batch(looks[i], pose, hari::math::Vec3(0, 1, -8)).count();
        }
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["particles"] = static_cast<double>(emitters[0].size() * emitterCount);
}
BENCHMARK(BM_TenEmittersOfAThousandParticles)->Unit(benchmark::kMicrosecond);

} // namespace

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

// How long a scene's static colliders take to load, laid out in ways that once made the broad
// phase's tree as deep as it was long. Target: 100,000 colliders in any layout within a few
// seconds, the first physics step included, even all in one place, where no two static
// colliders may be tested against each other.

namespace {

enum Layout { row, grid, scattered, onePlace };

hari::math::Vec3 spotOf(Layout layout, int i, int count, std::mt19937& random) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    switch (layout) {
    case row: return {1.5f * static_cast<float>(i), 0.5f, 0.0f};
    case grid: return {1.5f * static_cast<float>(i % side), 0.5f, 1.5f * static_cast<float>(i / side)};
    case scattered: break;
    case onePlace: return {0.0f, 0.5f, 0.0f};
    }
    std::uniform_real_distribution<float> spot(0.0f, 1.5f * static_cast<float>(side));
    return {spot(random), 0.5f, spot(random)};
}

void loadStaticColliders(benchmark::State& state) {
    hari::log::setEcho(false);
    const auto layout = static_cast<Layout>(state.range(0));
    const auto count = static_cast<int>(state.range(1));
    for (auto _ : state) {
        hari::World world;
        std::mt19937 random(3);
        for (int i = 0; i < count; ++i) {
            hari::GameObject& box = world.createObject("Box");
            box.setPosition(spotOf(layout, i, count, random));
            box.addComponent<hari::BoxCollider>();
        }
        world.frame(hari::Time::fixedDeltaTime);
        benchmark::DoNotOptimize(world.physics().colliderCount());
    }
    const char* const labels[] = {"row", "grid", "scattered", "one place"};
    state.SetLabel(labels[layout]);
}
BENCHMARK(loadStaticColliders)
    ->ArgsProduct({{row, grid, scattered, onePlace}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int capsuleCount = 100;
constexpr int boxCount = 100;
constexpr int rayCount = 10000;
constexpr float walkSpeed = 4.0f;

// Walks its capsule the way the character motor does, pressed down to keep to the floor, and
// turns away from whatever it walks into.
class BenchWalker final : public hari::Component {
public:
    hari::CharacterCapsule* capsule = nullptr;
    hari::math::Vec3 heading{1, 0, 0};

    void onPhysicsStep() override {
        const float dt = hari::Time::fixedDeltaTime;
        const int flags = capsule->move(heading * walkSpeed * dt - hari::math::Vec3(0, capsule->stepOffset, 0));
        if (flags & hari::CharacterCapsule::sides)
            heading = hari::math::Vec3(-heading.z, 0, heading.x);
    }
};

void addBox(hari::World& world, const hari::math::Vec3& position, const hari::math::Vec3& size) {
    hari::GameObject& box = world.createObject("Box");
    box.setPosition(position);
    box.localScale = size;
    box.addComponent<hari::BoxCollider>();
}

// A walled 60 by 60 floor with 100 crates on a grid and 100 capsules walking between them.
void buildYard(hari::World& world) {
    addBox(world, {0, -0.5f, 0}, {60, 1, 60});
    for (const float side : {-30.5f, 30.5f}) {
        addBox(world, {side, 1, 0}, {1, 2, 62});
        addBox(world, {0, 1, side}, {62, 2, 1});
    }
    for (int i = 0; i < boxCount; ++i) {
        addBox(world, {-27.0f + 6.0f * static_cast<float>(i % 10), 0.5f, -27.0f + 6.0f * static_cast<float>(i / 10)},
               {1, 1, 1});
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spot(-28.0f, 28.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    for (int i = 0; i < capsuleCount; ++i) {
        hari::GameObject& walker = world.createObject("Walker");
        walker.setPosition({spot(random), 0.005f, spot(random)});
        auto& capsule = walker.addComponent<hari::CharacterCapsule>();
        capsule.center = {0, 1, 0};
        auto& legs = walker.addComponent<BenchWalker>();
        legs.capsule = &capsule;
        const float angle = turn(random);
        legs.heading = {std::cos(angle), 0, std::sin(angle)};
    }
    // A second of walking, as a scene has behind it by the time anyone casts.
    for (int i = 0; i < 50; ++i)
        world.frame(hari::Time::fixedDeltaTime);
}

double secondsOf(auto&& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// One physics step of the yard: every capsule moves once, then the physics world steps and
// reports its triggers. Target: under 0.3 ms.
void physicsStepOf100WalkingCapsules(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::World world;
    buildYard(world);
    double total = 0.0;
    for (auto _ : state) {
        const double step = secondsOf([&] { world.frame(hari::Time::fixedDeltaTime); });
        total += step;
        state.SetIterationTime(step);
    }
    state.counters["step_us"] = benchmark::Counter(total * 1e6, benchmark::Counter::kAvgIterations);
    int grounded = 0;
    for (const hari::CharacterCapsule* capsule : world.findObjectsOfType<hari::CharacterCapsule>())
        grounded += capsule->isGrounded;
    state.counters["grounded"] = grounded;
}
BENCHMARK(physicsStepOf100WalkingCapsules)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 10,000 rays of up to 40 units across the yard, in every direction. Target: under 5 ms.
void tenThousandRayCasts(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::World world;
    buildYard(world);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spot(-30.0f, 30.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    struct Ray {
        hari::math::Vec3 origin, direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < rayCount; ++i)
        rays.push_back({{spot(random), 1.0f, spot(random)}, {unit(random), unit(random) * 0.3f, unit(random)}});
    const hari::PhysicsWorld& physics = world.physics();
    int hits = 0;
    double total = 0.0;
    for (auto _ : state) {
        hits = 0;
        const double cast = secondsOf([&] {
            for (const Ray& ray : rays)
                hits += physics.raycast(ray.origin, ray.direction, 40.0f).has_value();
            benchmark::DoNotOptimize(hits);
        });
        total += cast;
        state.SetIterationTime(cast);
    }
    state.counters["all_ms"] = benchmark::Counter(total * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["hit_share"] = static_cast<double>(hits) / rayCount;
}
BENCHMARK(tenThousandRayCasts)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

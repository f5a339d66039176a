#include "engine/World.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

// The floor a frame loop stands on: a bare class with a virtual update reading the frame time
// through a pointer it keeps, each object allocated on its own as components are. It is declared
// outside the anonymous namespace and left open to derived classes, as Component is: inside it,
// the optimiser would see every class there is, call update directly and inline it, and the loop
// would no longer make the virtual call it stands for (this file is also built without guessed
// call targets, see CMakeLists.txt).
namespace hari::bench {
class PlainUpdater {
public:
    explicit PlainUpdater(const hari::Time& time) : time(&time) {}
    virtual ~PlainUpdater() = default;
    virtual void update() { elapsed += time->deltaTime; }

private:
    const hari::Time* time;
    float elapsed = 0.0f;
};
} // namespace hari::bench

namespace {

using hari::bench::PlainUpdater;

constexpr int componentCount = 10000;
constexpr float frameDelta = 1.0f / 60.0f;

// What game code does each frame: read the frame time from the world and keep a sum.
class BenchTicker final : public hari::Component {
public:
    float elapsed = 0.0f;
    void onUpdate() override { elapsed += world().time.deltaTime; }
};

class BenchStepper final : public hari::Component {
public:
    float elapsed = 0.0f;
    int steps = 0;
    void onUpdate() override { elapsed += world().time.deltaTime; }
    void onPhysicsStep() override { ++steps; }
};

double secondsOf(auto&& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// One frame of 10,000 components whose update adds the frame time to a member, against a
// plain loop of virtual calls doing the same read and write, interleaved so both see the same
// caches. Targets: at most 26 µs, and at most 1.3 times the plain loop.
void frameOf10000Updates(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::World world;
    std::vector<std::unique_ptr<PlainUpdater>> plain;
    for (int i = 0; i < componentCount; ++i) {
        world.createObject("Ticker").addComponent<BenchTicker>();
        plain.push_back(std::make_unique<PlainUpdater>(world.time));
    }
    world.frame(frameDelta);

    double frameSeconds = 0.0;
    double loopSeconds = 0.0;
    for (auto _ : state) {
        const double frame = secondsOf([&] { world.frame(frameDelta); });
        loopSeconds += secondsOf([&] {
            for (const auto& p : plain)
                p->update();
            benchmark::ClobberMemory();
        });
        frameSeconds += frame;
        state.SetIterationTime(frame);
    }
    state.counters["frame_us"] = benchmark::Counter(frameSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["plainLoop_us"] = benchmark::Counter(loopSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = frameSeconds / loopSeconds;
}
BENCHMARK(frameOf10000Updates)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A frame of exactly one physics step (no bodies) in which each of 10,000 components has both
// an update and a physics-step hook. Target: at most 45 µs.
void frameOf10000UpdatesAndPhysicsSteps(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::World world;
    std::vector<BenchStepper*> steppers;
    for (int i = 0; i < componentCount; ++i)
        steppers.push_back(&world.createObject("Stepper").addComponent<BenchStepper>());
    constexpr float oneStep = hari::Time::fixedDeltaTime;
    world.frame(oneStep);

    const int stepsBefore = steppers.front()->steps;
    for (auto _ : state)
        world.frame(oneStep);
    if (steppers.front()->steps - stepsBefore != static_cast<int>(state.iterations()))
        state.SkipWithError("not one physics step per frame");
}
BENCHMARK(frameOf10000UpdatesAndPhysicsSteps)->Unit(benchmark::kMicrosecond);

} // namespace

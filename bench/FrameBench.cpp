#include "engine/World.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int componentCount = 10000;
constexpr float frameDelta = 1.0f / 60.0f;

class BenchTicker final : public hari::Component {
public:
    int ticks = 0;
    void onUpdate() override { ++ticks; }
};

double secondsOf(auto&& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// One frame of 10,000 components with a trivial update, against a bare loop of the same
// virtual call over the same objects, interleaved so both see the same caches. The frame's
// own cost is the ratio; target: at most 1.5.
void frameOf10000Updates(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::World world;
    std::vector<hari::Component*> components;
    for (int i = 0; i < componentCount; ++i)
        components.push_back(&world.createObject("Ticker").addComponent<BenchTicker>());
    world.frame(frameDelta);

    double frameSeconds = 0.0;
    double loopSeconds = 0.0;
    for (auto _ : state) {
        const double frame = secondsOf([&] { world.frame(frameDelta); });
        loopSeconds += secondsOf([&] {
            for (hari::Component* c : components)
                c->onUpdate();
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

} // namespace

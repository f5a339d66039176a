#include "engine/World.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int routineCount = 10000;
constexpr float frameDelta = 1.0f / 60.0f;
// Fewer frames than the 1000 s wait lasts at 60 frames a second, so none ends while timed.
constexpr benchmark::IterationCount frameCount = 20000;

class BenchSleeper final : public hari::Component {
public:
    hari::Routine sleep() { co_await hari::seconds(1000.0f); }
};

// A frame while 10,000 routines sit in long timed waits. Target: at most 0.1 ms.
void frameWith10000TimedWaits(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::World world;
    for (int i = 0; i < routineCount; ++i) {
        auto& sleeper = world.createObject("Sleeper").addComponent<BenchSleeper>();
        sleeper.startRoutine(sleeper.sleep());
    }
    world.frame(frameDelta);

    for (auto _ : state)
        world.frame(frameDelta);

    const auto waiting = world.scheduler().routineCount();
    if (waiting != routineCount)
        state.SkipWithError("some routines ended while timed");
    state.counters["waiting"] = static_cast<double>(waiting);
}
BENCHMARK(frameWith10000TimedWaits)->Iterations(frameCount)->Unit(benchmark::kMicrosecond);

} // namespace

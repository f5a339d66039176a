#include "engine/World.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int routineCount = 10000;
constexpr float frameDelta = 1.0f / 60.0f;

class BenchSleeper final : public hari::Component {
public:
    int woken = 0;
    hari::Routine sleep(float s) {
        co_await hari::seconds(s);
        ++woken;
    }
};

// Frames while 10,000 routines wait 0.1 to 1.0 s each, spread evenly, until every one has
// ended: about 180 waits end in each frame after the first 0.1 s. The time is per frame,
// starting the routines left out. Target: at most 20 µs a frame.
void frameWith10000TimedWaits(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::World world;
    std::vector<BenchSleeper*> sleepers;
    for (int i = 0; i < routineCount; ++i)
        sleepers.push_back(&world.createObject("Sleeper").addComponent<BenchSleeper>());
    world.frame(frameDelta);

    double frames = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < routineCount; ++i)
            sleepers[i]->startRoutine(sleepers[i]->sleep(0.1f + 0.9f * static_cast<float>(i) / (routineCount - 1)));
        int run = 0;
        const auto begin = std::chrono::steady_clock::now();
        while (world.scheduler().routineCount() > 0 && run < 1000) {
            world.frame(frameDelta);
            ++run;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds / run);
        frames += run;
    }
    int woken = 0;
    for (const BenchSleeper* s : sleepers)
        woken += s->woken;
    if (woken != routineCount * static_cast<int>(state.iterations()))
        state.SkipWithError("some waits never ended");
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
// The time kept is a frame's, a small part of an iteration's (the starts are left out), so a
// time-based run would take minutes: a fixed count of iterations keeps it to a second.
BENCHMARK(frameWith10000TimedWaits)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace

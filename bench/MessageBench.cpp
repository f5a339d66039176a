/*
 * Measures what it costs to call a component's operation by message name. A shared fixture fills a
 * world with objects that each carry one counting component, and both benchmarks send "Ping" to
 * every one of them in each iteration. They differ only in whether the name is passed as text or
 * as an id built before the loop.
 */
#include "engine/World.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int objectCount = 10000;

class BenchReceiver final : public hari::Component {
public:
    int received = 0;
    void Ping() { ++received; }
    static void describe(hari::TypeBuilder<BenchReceiver>& t) {
        // The name given here has to stay equal to the "Ping" that both benchmarks send.
        t.field("received", &BenchReceiver::received).operation("Ping", &BenchReceiver::Ping);
    }
};

struct Receivers {
    hari::World world;
    std::vector<hari::GameObject*> objects;

    Receivers() {
        hari::log::setEcho(false);
        for (int i = 0; i < objectCount; ++i) {
            hari::GameObject& object = world.createObject("Receiver");
            object.addComponent<BenchReceiver>();
            objects.push_back(&object);
        }
        // Lets a frame pass before timing starts, so first-frame work stays out of the result.
        world.frame(1.0f / 60.0f);
    }
};

void countPerMessage(benchmark::State& state) {
    // The rate is inverted into seconds per message: 80 µs for 10,000 messages shows as 8 ns.
    state.counters["perMessage"] = benchmark::Counter(
        static_cast<double>(objectCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One message to each of 10,000 objects, named by a string literal as game code calls it.
// Target: at most 80 µs for the 10,000.
void sendMessageTo10000Objects(benchmark::State& state) {
    Receivers r;
    for (auto _ : state) {
        for (hari::GameObject* object : r.objects)
            r.world.sendMessage(*object, "Ping");
        // Makes the compiler treat the counters as read, so their increments can't be dropped.
        benchmark::ClobberMemory();
    }
    countPerMessage(state);
}
BENCHMARK(sendMessageTo10000Objects)->Unit(benchmark::kMicrosecond);

// The same with the name interned once beforehand, as bulk senders may do.
void sendInternedMessageTo10000Objects(benchmark::State& state) {
    Receivers r;
    const hari::MessageId ping("Ping");
    for (auto _ : state) {
        for (hari::GameObject* object : r.objects)
            r.world.sendMessage(*object, ping);
        benchmark::ClobberMemory();
    }
    countPerMessage(state);
}
BENCHMARK(sendInternedMessageTo10000Objects)->Unit(benchmark::kMicrosecond);

} // namespace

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
        t.field("received", &BenchReceiver::received).operation("Ping", &BenchReceiver::Ping);
    }
};

// One message to each of 10,000 objects, the name interned once as bulk senders do.
// Target: under 0.15 ms for the 10,000.
void sendMessageTo10000Objects(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::World world;
    std::vector<hari::GameObject*> objects;
    for (int i = 0; i < objectCount; ++i) {
        hari::GameObject& object = world.createObject("Receiver");
        object.addComponent<BenchReceiver>();
        objects.push_back(&object);
    }
    world.frame(1.0f / 60.0f);
    const hari::MessageId ping("Ping");

    for (auto _ : state) {
        for (hari::GameObject* object : objects)
            world.sendMessage(*object, ping);
        benchmark::ClobberMemory();
    }
    state.counters["perMessage"] =
        benchmark::Counter(static_cast<double>(objectCount), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(sendMessageTo10000Objects)->Unit(benchmark::kMicrosecond);

} // namespace

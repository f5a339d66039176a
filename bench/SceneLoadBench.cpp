#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int objectCount = 10000;
// Objects come in groups: a root and its children, as props under a room would.
constexpr int groupSize = 10;

class BenchMover final : public hari::Component {
public:
    float speed = 1.0f;
    int lane = 0;
    bool looping = false;
    std::string label;
    static void describe(hari::TypeBuilder<BenchMover>& t) {
        t.field("speed", &BenchMover::speed)
            .field("lane", &BenchMover::lane)
            .field("looping", &BenchMover::looping)
            .field("label", &BenchMover::label);
    }
};

class BenchLink final : public hari::Component {
public:
    hari::Ref<hari::GameObject> target;
    int weight = 0;
    static void describe(hari::TypeBuilder<BenchLink>& t) {
        t.field("target", &BenchLink::target).field("weight", &BenchLink::weight);
    }
};

nlohmann::json benchObject(int i) {
    const std::string id = "o" + std::to_string(i);
    nlohmann::json mover = {{"type", "BenchMover"}, {"speed", 0.5 * (i % 7)}, {"lane", i % 5},
                            {"looping", i % 2 == 0}, {"label", "mover " + std::to_string(i)}};
    nlohmann::json object = {{"id", id},
                             {"name", "Prop" + std::to_string(i)},
                             {"position", {i % 100, 0, i / 100}},
                             {"rotation", {0, (i * 37) % 360, 0}},
                             {"components", nlohmann::json::array({mover})}};
    if (i % groupSize != 0) {
        const std::string root = "#o" + std::to_string(i - i % groupSize);
        object["parent"] = root;
        object["components"].push_back({{"type", "BenchLink"}, {"target", root}, {"weight", i % 3}});
    }
    return object;
}

// One object a line, as scene files are written by hand.
fs::path writeBenchScene() {
    const fs::path file = fs::temp_directory_path() / ("hari-bench-scene-" + std::to_string(getpid()) + ".json");
    std::ofstream out(file);
    out << "{ \"objects\": [\n";
    for (int i = 0; i < objectCount; ++i)
        out << "  " << benchObject(i).dump() << (i + 1 < objectCount ? ",\n" : "\n");
    out << "] }\n";
    return file;
}

// Reading a 10,000-object scene file and putting it into a fresh world. Target: under 35 ms.
void loadSceneOf10000Objects(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::registerEngineTypes();
    hari::types().add<BenchMover>("BenchMover");
    hari::types().add<BenchLink>("BenchLink");
    const fs::path file = writeBenchScene();

    std::unique_ptr<hari::World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        hari::log::clear();
        world = std::make_unique<hari::World>();
        state.ResumeTiming();
        if (!world->scenes().loadFileNow(file)) {
            state.SkipWithError("the bench scene was refused");
            break;
        }
    }
    if (world)
        state.counters["objects"] = static_cast<double>(world->objects().size());
    state.counters["fileBytes"] = static_cast<double>(fs::file_size(file));
    world.reset();
    fs::remove(file);
}
BENCHMARK(loadSceneOf10000Objects)->Unit(benchmark::kMillisecond);

} // namespace

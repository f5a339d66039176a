#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int groupCount = 100;
constexpr int groupSize = 100;

class BenchProp final : public hari::Component {
public:
    int count = 0;
    std::string label;
    static void describe(hari::TypeBuilder<BenchProp>& t) {
        t.field("count", &BenchProp::count).field("label", &BenchProp::label);
    }
};

nlohmann::json benchObject(const std::string& id, const std::string& parent, int i) {
    nlohmann::json object = {
        {"id", id},
        {"name", "Prop " + id},
        {"position", {0.25 * (i % 100), 0.5 * (i % 3), -0.75 * (i / 100)}},
        {"rotation", {0, (i * 37) % 360, 0}},
        {"scale", {1, 1.5, 1}},
        {"components", nlohmann::json::array({{{"type", "BenchProp"}, {"count", i}, {"label", "prop number " + id}}})}};
    if (!parent.empty())
        object["parent"] = "#" + parent;
    return object;
}

// A root, 100 groups under it and 100 props in each group: 10,101 objects, one a line, as
// scene files are written by hand.
void writeBenchScene(const fs::path& file) {
    std::ofstream out(file);
    out << "{ \"objects\": [\n  " << benchObject("root", "", 0).dump();
    int n = 1;
    for (int g = 0; g < groupCount; ++g) {
        const std::string group = "g" + std::to_string(g);
        out << ",\n  " << benchObject(group, "root", n++).dump();
        for (int p = 0; p < groupSize; ++p)
            out << ",\n  " << benchObject(group + "p" + std::to_string(p), group, n++).dump();
    }
    out << "\n] }\n";
}

fs::path writeBenchScene() {
    const fs::path file = fs::temp_directory_path() / ("hari-bench-scene-" + std::to_string(getpid()) + ".json");
    writeBenchScene(file);
    return file;
}

void registerBenchTypes() {
    hari::log::setEcho(false);
    hari::registerEngineTypes();
    hari::types().add<BenchProp>("BenchProp");
}

double millisSince(std::chrono::steady_clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// Reading the 10,101-object scene file and putting it into a fresh world, end to end as the
// game loads a scene. Target: at most 25 ms.
void loadSceneOf10101Objects(benchmark::State& state) {
    registerBenchTypes();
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
BENCHMARK(loadSceneOf10101Objects)->Unit(benchmark::kMillisecond);

// The same load step by step, each step timed on its own: reading the file, parsing it,
// building the objects outside the world and activating them in it.
void loadSceneOf10101ObjectsSplit(benchmark::State& state) {
    registerBenchTypes();
    const fs::path file = writeBenchScene();

    double read = 0.0, parse = 0.0, build = 0.0, activate = 0.0;
    hari::SceneFile scene;
    std::unique_ptr<hari::World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        hari::log::clear();
        world = std::make_unique<hari::World>();
        state.ResumeTiming();

        hari::DataErrors errors;
        auto at = std::chrono::steady_clock::now();
        const bool wasRead = scene.read(file, errors);
        read += millisSince(at);
        at = std::chrono::steady_clock::now();
        const bool parsed = wasRead && scene.parse();
        parse += millisSince(at);
        at = std::chrono::steady_clock::now();
        hari::SceneLoader loader(*world, [](std::string_view, std::string&) { return nullptr; });
        std::optional<hari::LoadedScene> loaded = loader.load(scene, errors);
        build += millisSince(at);
        if (!parsed || !loaded) {
            state.SkipWithError("the bench scene was refused, or not by the fast reader");
            break;
        }
        at = std::chrono::steady_clock::now();
        world->adopt(std::move(loaded->objects));
        activate += millisSince(at);
    }
    const auto perLoad = benchmark::Counter::kAvgIterations;
    state.counters["read_ms"] = benchmark::Counter(read, perLoad);
    state.counters["parse_ms"] = benchmark::Counter(parse, perLoad);
    state.counters["build_ms"] = benchmark::Counter(build, perLoad);
    state.counters["activate_ms"] = benchmark::Counter(activate, perLoad);
    world.reset();
    fs::remove(file);
}
BENCHMARK(loadSceneOf10101ObjectsSplit)->Unit(benchmark::kMillisecond);

// Frames while the 10,101-object scene loads in the background behind a small loading scene,
// until it has replaced it. The longest frame is the hitch a player would see. Target: every
// frame under 16 ms.
void backgroundLoadOf10101Objects(benchmark::State& state) {
    registerBenchTypes();
    const fs::path folder = fs::temp_directory_path() / ("hari-bench-scenes-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "build.json") << R"(["Loading", "Big"])";
    std::ofstream(folder / "Loading.json") << R"({"objects": [{"id": "spinner", "name": "Spinner"}]})";
    writeBenchScene(folder / "Big.json");

    hari::World world;
    world.scenes().setFolder(folder);
    double longest = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        world.scenes().loadNow("Loading");
        state.ResumeTiming();
        std::shared_ptr<hari::AsyncLoad> load = world.scenes().loadSceneAsync("Big");
        // The worker may wait for a core on a busy machine: frames go on until it is done.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!load->isDone && !load->failed && std::chrono::steady_clock::now() < giveUp) {
            const auto at = std::chrono::steady_clock::now();
            world.frame(1.0f / 60.0f);
            longest = std::max(longest, millisSince(at));
            ++frames;
        }
        if (!load->isDone) {
            state.SkipWithError("the background load did not finish");
            break;
        }
    }
    state.counters["longestFrame_ms"] = longest;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    fs::remove_all(folder);
}
BENCHMARK(backgroundLoadOf10101Objects)->Unit(benchmark::kMillisecond);

} // namespace

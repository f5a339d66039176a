#include "app/Session.h"

#include "app/TextFile.h"

#include "engine/core/Log.h"
#include "engine/dump/StateDump.h"
#include "engine/scene/SceneManager.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace hari::app {

namespace {

// How long the end of a run waits for another process to let go of the store.
constexpr std::chrono::milliseconds storePatience{2000};

/// Applies one --pref; returns an error text, empty on success.
std::string applyPref(PreferenceStore& store, const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return "--pref " + text + ": expected KEY=VALUE";
    const std::string key = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    char kind = 'i';
    if (value.size() >= 2 && value[1] == ':' && (value[0] == 's' || value[0] == 'f' || value[0] == 'i')) {
        kind = value[0];
        value.erase(0, 2);
    }
    if (kind == 's') {
        store.setString(key, value);
        return {};
    }
    try {
        std::size_t used = 0;
        if (kind == 'f') {
            const float f = std::stof(value, &used);
            if (used == value.size()) {
                store.setFloat(key, f);
                return {};
            }
        } else {
            const long long i = std::stoll(value, &used);
            if (used == value.size() && i >= INT32_MIN && i <= INT32_MAX) {
                store.setInt(key, static_cast<std::int32_t>(i));
                return {};
            }
        }
    } catch (const std::exception&) {
    }
    return "--pref " + text + ": '" + value + "' is not " + (kind == 'f' ? "a float" : "a 32-bit integer");
}

bool loadStartScene(World& world, const RunOptions& options) {
    SceneManager& scenes = world.scenes();
    if (!options.scene) {
        if (scenes.buildList().empty()) {
            log::error("The build list is empty; there is no start scene");
            return false;
        }
        return scenes.loadNow(scenes.buildList().front());
    }
    if (scenes.buildIndex(*options.scene) >= 0)
        return scenes.loadNow(*options.scene);
    const std::filesystem::path file(*options.scene);
    if (file.extension() == ".json" && std::filesystem::exists(file))
        return scenes.loadFileNow(file);
    log::error("Scene '{}' is neither in the build list nor a scene file", *options.scene);
    return false;
}

bool writeDump(World& world, const std::filesystem::path& file) {
    // Keys, values and log lines may hold any bytes (a --pref, a scene path); the dump is
    // still written, with what is not UTF-8 replaced.
    const std::string text = dumpState(world).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    return writeTextFile(file, text + '\n');
}

/// Saves the store at the end of a run, waiting a little for a lock another process holds;
/// false, after saying which values are lost, when some still could not be written.
bool saveStore(PreferenceStore& store) {
    if (store.saveWithin(storePatience))
        return true;
    std::fprintf(stderr, "hari: %zu stored value(s) could not be written to %s (%s) and are lost\n", store.unwritten(),
                 store.location().c_str(), store.failureReason().c_str());
    return false;
}

} // namespace

int fail(const std::string& message) {
    std::fprintf(stderr, "hari: %s\n", message.c_str());
    return 2;
}

std::int64_t frameCount(const RunOptions& options) {
    if (options.frames)
        return *options.frames;
    const double seconds = options.seconds.value_or(10.0);
    return static_cast<std::int64_t>(std::ceil(seconds / options.dt - 1e-6));
}

int checkOptions(const RunOptions& options) {
    if (!(options.dt > 0.0))
        return fail("--dt must be a positive number of seconds");
    if (options.input) {
        std::string error;
        if (!InputTimeline::fromFile(*options.input, error))
            return fail(error);
    }
    PreferenceStore scratch;
    for (const std::string& pref : options.prefs)
        if (std::string error = applyPref(scratch, pref); !error.empty())
            return fail(error);
    return 0;
}

int openSession(const RunOptions& options, Session& session) {
    if (int code = checkOptions(options))
        return code;
    if (options.input) {
        std::string error;
        session.timeline = InputTimeline::fromFile(*options.input, error);
    }
    session.world = std::make_unique<World>(std::make_unique<PreferenceStore>(options.dataDir));
    World& world = *session.world;
    world.random.seed(options.seed);
    world.input.loadBindings(options.assetsDir / "input.json");
    world.loadAssets(options.assetsDir);
    if (options.quality)
        world.quality.setQualityLevel(*options.quality);
    for (const std::string& pref : options.prefs)
        applyPref(world.prefs(), pref);
    if (!world.scenes().setFolder(options.scenesDir))
        return fail("cannot read the build list of " + options.scenesDir.string());
    if (options.demo)
        session.narrator.emplace(world, std::cout);
    return loadStartScene(world, options) ? 0 : 1;
}

void runFrame(Session& session, std::int64_t k, double elapsed, double dt) {
    if (session.timeline)
        session.timeline->runDue(*session.world, k, elapsed);
    session.world->frame(static_cast<float>(dt));
    if (session.narrator)
        session.narrator->afterFrame();
}

int closeSession(Session& session, const RunOptions& options) {
    const bool saved = saveStore(session.world->prefs());
    if (options.dump && !writeDump(*session.world, *options.dump))
        return fail("cannot write the dump to " + options.dump->string());
    return saved ? 0 : 3;
}

} // namespace hari::app

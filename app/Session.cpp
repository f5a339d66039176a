#include "app/Session.h"

#include "app/TextFile.h"

#include "engine/core/Log.h"
#include "engine/dump/StateDump.h"
#include "engine/scene/SceneManager.h"
#include "game/atmosphere/GraphicSettingsManager.h"
#include "kits/menu/StoredOptions.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace hari::app {

namespace {

// How long the end of a run waits for another process to let go of the store.
constexpr std::chrono::milliseconds storePatience{2000};

/// Reads one --pref; returns an error text, empty on success.
std::string readPref(const std::string& text, StoredValue& out) {
    // Splits at the first '=', so a value may hold more of them; "=3" is refused for its empty
    // key.
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return "--pref " + text + ": expected KEY=VALUE";
    out.key = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    char kind = 'i';
    // Only s, f or i right before a colon is a kind. "KEY=s:" stores an empty text, while
    // "KEY=x:1" is read as an integer and refused.
    if (value.size() >= 2 && value[1] == ':' && (value[0] == 's' || value[0] == 'f' || value[0] == 'i')) {
        kind = value[0];
        value.erase(0, 2);
    }
    if (kind == 's') {
        out.value = value;
        return {};
    }
    // stof and stoll throw on text without a number and on one out of range; both cases fall
    // through to the error at the end. `used` catches what follows a number, as in "3x".
    try {
        std::size_t used = 0;
        if (kind == 'f') {
            const float f = std::stof(value, &used);
            if (used == value.size()) {
                out.value = f;
                return {};
            }
        } else {
            const long long i = std::stoll(value, &used);
            // Read in 64 bits first, so 3000000000 is refused rather than cut down by the cast.
            if (used == value.size() && i >= INT32_MIN && i <= INT32_MAX) {
                out.value = static_cast<std::int32_t>(i);
                return {};
            }
        }
    } catch (const std::exception&) {
    }
    return "--pref " + text + ": '" + value + "' is not " + (kind == 'f' ? "a float" : "a 32-bit integer");
}

void store(PreferenceStore& prefs, const StoredValue& stored) {
    if (const auto* i = std::get_if<std::int32_t>(&stored.value))
        prefs.setInt(stored.key, *i);
    else if (const auto* f = std::get_if<float>(&stored.value))
        prefs.setFloat(stored.key, *f);
    else
        prefs.setString(stored.key, std::get<std::string>(stored.value));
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
    // The build list comes first: a name found there is loaded as such even if a file has the same
    // name.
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

/// One entry a line, so a recording reads (and diffs) as the frames went.
bool writeRecording(const InputRecorder& recorder, const std::filesystem::path& file) {
    // The separator goes before each entry, so there is no trailing comma, and a recording without
    // entries is still a valid empty array.
    std::string text = "[";
    const char* separator = "\n";
    for (const nlohmann::json& entry : recorder.entries()) {
        text += separator + entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        separator = ",\n";
    }
    return writeTextFile(file, text + "\n]\n");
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
    assert(options.dt > 0.0 && "the command line lets only positive --dt through");
    if (options.frames)
        return *options.frames;
    const double seconds = options.seconds.value_or(10.0);
    // Part of a frame counts as a whole one: 1 second over 0.3 is 3.33, so 4 frames. The small
    // subtraction keeps a quotient that rounding left just above 600 from becoming 601.
    return static_cast<std::int64_t>(std::ceil(seconds / options.dt - 1e-6));
}

int prepareSession(const RunOptions& options, Session& session) {
    if (options.input)
        if (int code = readTimeline(*options.input, session))
            return code;
    // Values keep their order, so a key given twice is also stored twice, the later one last.
    for (const std::string& pref : options.prefs) {
        StoredValue stored;
        if (std::string error = readPref(pref, stored); !error.empty())
            return fail(error);
        session.prefs.push_back(std::move(stored));
    }
    return 0;
}

int readTimeline(const std::filesystem::path& file, Session& session) {
    std::string error;
    session.timeline = InputTimeline::fromFile(file, error);
    return session.timeline ? 0 : fail(error);
}

int openSession(const RunOptions& options, Session& session) {
    auto profiles = std::make_unique<Profiles>(options.dataDir);
    session.world =
        std::make_unique<World>(std::make_unique<PreferenceStore>(profiles->storeFolder(profiles->current())));
    session.world->profiles = std::move(profiles);
    World& world = *session.world;
    world.random.seed(options.seed);
    // A window keeps the size current; without one the interface is laid out for this one.
    if (options.screen) {
        world.gui.screenWidth = options.screen->width;
        world.gui.screenHeight = options.screen->height;
    }
    world.gui.safeArea = options.safeArea;
    // Each file is read, so one run reports the faults of all of them.
    const bool bindingsRead = world.input.loadBindings(options.assetsDir / "input.json");
    const bool assetsRead = world.loadAssets(options.assetsDir);
    if (!bindingsRead || !assetsRead)
        return fail("the asset files in " + options.assetsDir.string() + " have errors (logged above)");
    for (const StoredValue& stored : session.prefs)
        store(world.prefs(), stored);
    atmosphere::applyStartupQuality(world, options.quality);
    kits::applyStoredOptions(world);
    world.setAds(
        std::make_unique<SimulatedAdvertising>(world.time, options.ads.value_or(AdMode::Watched), world.adSettings));
    if (options.offline)
        world.network().force(false);
    if (!world.scenes().setFolder(options.scenesDir))
        return fail("cannot read the build list of " + options.scenesDir.string());
    if (options.demo)
        session.narrator.emplace(world, std::cout);
    if (options.record) {
        session.recorder = std::make_unique<InputRecorder>();
        world.input.record(session.recorder.get());
    }
    if (session.timeline) {
        session.pointer = std::make_unique<WindowPointer>(world);
        session.timeline->routePointers(
            [&pointer = *session.pointer](InputTimeline::PointerAction action, int finger, float x, float y) {
                pointer.apply(action, finger, {x, y});
            });
        session.timeline->routeReload([&world] { world.scenes().reloadScene(); });
    }
    return loadStartScene(world, options) ? 0 : 1;
}

// Due entries go in before the frame so that it acts on them. They run before setFrame, so those
// of frame 5 are recorded under the number 5 that frame 4 set. The narrator comes last because it
// reads the frame's outcome.
void runFrame(Session& session, std::int64_t k, double elapsed, double dt) {
    if (session.timeline)
        session.timeline->runDue(*session.world, k, elapsed);
    // What the frame itself feeds (a touch control let go as its scene goes) takes effect
    // from the next frame on.
    if (session.recorder)
        session.recorder->setFrame(k + 1);
    session.world->frame(static_cast<float>(dt));
    if (session.narrator)
        session.narrator->afterFrame();
}

int closeSession(Session& session, const RunOptions& options) {
    session.world->applicationQuit();
    const bool saved = saveStore(session.world->prefs());
    log::summariseRepeats();
    if (options.dump && !writeDump(*session.world, *options.dump))
        return fail("cannot write the dump to " + options.dump->string());
    if (options.record && !writeRecording(*session.recorder, *options.record))
        return fail("cannot write the recording to " + options.record->string());
    if (!saved)
        return 3;
    // A replayed bug report whose steps could not all be taken has not shown what it claims.
    if (session.timeline && session.timeline->failures() > 0)
        return fail(std::to_string(session.timeline->failures()) + " timeline entr" +
                    (session.timeline->failures() == 1 ? "y" : "ies") + " could not run (logged above)");
    return 0;
}

} // namespace hari::app

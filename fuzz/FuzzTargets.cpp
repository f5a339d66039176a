#include "FuzzTargets.h"

#include "ModelCheck.h"
#include "Scratch.h"

#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/input/InputTimeline.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/GltfReader.h"
#include "engine/render/ModelClips.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>

namespace hari::fuzz {

namespace {

// A few frames let loaded objects run their updates while keeping each input cheap.
constexpr int framesAfterLoad = 3;
constexpr float frameSeconds = 1.0f / 60.0f;

// A scene that loads the template under test, as a scene file names one.
constexpr const char* spawner =
    R"({"objects": [{"id": "spawner", "components": [{"type": "SetActiveDay", "pref0": "@Fuzz"}]}]})";
// The scene a timeline or bindings file is played against: objects, a button and operations to call.
constexpr const char* stage = R"({"objects": [
    {"id": "days", "components": [{"type": "ChangeDay"}]},
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "startButton", "parent": "canvas", "components": [{"type": "Button"}]}]})";
// Bindings the timeline's presses and axes reach.
constexpr const char* bindings =
    R"({"buttons": {"Fire1": ["left ctrl"], "Jump": ["space"]}, "axes": {"Horizontal": {"positive": ["d"], "negative": ["a"]}}})";

/// A world with a store in memory, its scenes folder the scratch folder.
std::unique_ptr<World> freshWorld() {
    // The log is global to the process, so it is emptied here to keep one input's messages from
    // piling up on the next.
    log::clear();
    auto world = std::make_unique<World>();
    world->scenes().setFolder(scratch());
    return world;
}

void play(World& world) {
    for (int k = 0; k < framesAfterLoad; ++k)
        world.frame(frameSeconds);
}

int sceneFile(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    // The build list names the scene \"Fuzz\", matching the file written next.
    writeScratch("build.json", std::string(R"(["Fuzz"])"));
    const auto file = writeScratch("Fuzz.json", data, size);
    auto world = freshWorld();
    // Frames run only after a successful load; a rejected file ends the run here.
    if (world->scenes().loadFileNow(file))
        play(*world);
    return 0;
}

int templateFile(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    writeScratch("build.json", std::string(R"(["Spawner"])"));
    writeScratch("templates/Fuzz.json", data, size);
    // The input is reached indirectly: the fixed scene's \"@Fuzz\" reference leads to
    // templates/Fuzz.json, so the template is read as part of an ordinary scene load.
    writeScratch("Spawner.json", std::string(spawner));
    auto world = freshWorld();
    if (world->scenes().loadNow("Spawner"))
        play(*world);
    return 0;
}

int buildList(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    writeScratch("build.json", data, size);
    // A list that names \"Fuzz\" finds a valid scene to load, so an input can get past the list
    // itself.
    writeScratch("Fuzz.json", std::string(stage));
    log::clear();
    World world;
    // The world is built here rather than by `freshWorld` because the result of `setFolder` is
    // needed. The emptiness check must come before `front()`, which is undefined on an empty list.
    if (world.scenes().setFolder(scratch()) && !world.scenes().buildList().empty())
        world.scenes().loadNow(world.scenes().buildList().front());
    return 0;
}

int timeline(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    writeScratch("build.json", std::string(R"(["Stage"])"));
    writeScratch("Stage.json", std::string(stage));
    const auto file = writeScratch("steps.json", data, size);
    std::string error;
    std::optional<InputTimeline> steps = InputTimeline::fromFile(file, error);
    // Steps that do not parse end the run before the cost of building a world.
    if (!steps)
        return 0;
    auto world = freshWorld();
    // Bindings are loaded before any step runs, so presses of \"Fire1\" or \"Jump\" and the
    // \"Horizontal\" axis have keys behind them.
    world->input.loadBindings(nlohmann::json::parse(bindings), "bindings");
    if (!world->scenes().loadNow("Stage"))
        return 0;
    // Frames count from 1 and the time follows from the count: frame 3 is due at 3/60 = 0.05
    // seconds. Steps run before the frame, so that frame already sees their input.
    for (std::int64_t k = 1; k <= framesAfterLoad; ++k) {
        steps->runDue(*world, k, static_cast<double>(k) * frameSeconds);
        world->frame(frameSeconds);
    }
    return 0;
}

int bindingsFile(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    const auto file = writeScratch("input.json", data, size);
    auto world = freshWorld();
    if (world->input.loadBindings(file))
        play(*world);
    return 0;
}

int soundsFile(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    writeScratch("assets/sounds.json", data, size);
    auto world = freshWorld();
    world->loadAssets(scratch() / "assets");
    return 0;
}

int qualityFile(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    const auto file = writeScratch("quality.json", data, size);
    auto world = freshWorld();
    if (world->quality.load(file))
        world->quality.setQualityLevel(world->quality.level() + 1);
    return 0;
}

// A glTF model as a scene's ModelRenderer would read it, then placed on an object; binary when
// it starts as a .glb does.
int modelFile(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    const std::string name = binary ? "Fuzz.glb" : "Fuzz.gltf";
    writeScratch("assets/models/" + name, data, size);
    std::string error;
    if (!readGltf(scratch() / "assets/models" / name, error))
        return 0;
    writeScratch("build.json", std::string(R"(["Model"])"));
    writeScratch("Model.json", R"({"objects": [{"id": "model", "components": [{"type": "ModelRenderer", "model": ")" +
                                   name + R"("}, {"type": "ClipAnimation"}]}]})");
    auto world = freshWorld();
    world->loadAssets(scratch() / "assets");
    if (world->scenes().loadNow("Model"))
        play(*world);
    return 0;
}

void readChecked(const std::filesystem::path& file) {
    std::string error;
    const std::shared_ptr<const Model> model = readGltf(file, error);
    if (!model)
        return;
    checkModel(*model);
    // As a ModelRenderer hands them to the object's clips.
    for (const ModelAnimation& animation : model->animations)
        toClip(*model, animation);
}

void appendWord(std::string& out, std::uint32_t word) {
    for (int k = 0; k < 4; ++k)
        out += static_cast<char>((word >> (8 * k)) & 0xffu);
}

// A .glb of one JSON chunk and, when there are any bytes, one binary chunk, each padded to four
// bytes as the container asks, so that a mutated JSON still arrives inside a sound container.
std::string glbAround(std::string json, std::string bytes) {
    json.resize((json.size() + 3) / 4 * 4, ' ');
    bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
    std::string out = "glTF";
    appendWord(out, 2);
    appendWord(out, static_cast<std::uint32_t>(12 + 8 + json.size() + (bytes.empty() ? 0 : 8 + bytes.size())));
    appendWord(out, static_cast<std::uint32_t>(json.size()));
    out += "JSON" + json;
    if (!bytes.empty()) {
        appendWord(out, static_cast<std::uint32_t>(bytes.size()));
        out += std::string("BIN\0", 4) + bytes;
    }
    return out;
}

// The glTF reader alone, with every accepted model checked for a sound shape and its clips made. An input that
// starts as a .glb does is read as one; any other is a JSON part, then optionally a zero byte
// and the bytes of its buffer, read both as a .gltf beside "Fuzz.bin" and as a .glb around
// the same two parts.
int gltfFile(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    if (size >= 4 && std::memcmp(data, "glTF", 4) == 0) {
        readChecked(writeScratch("Fuzz.glb", data, size));
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string json = input.substr(0, split);
    const std::string bytes = split == std::string::npos ? std::string() : input.substr(split + 1);
    writeScratch("Fuzz.bin", bytes);
    readChecked(writeScratch("Fuzz.gltf", json));
    readChecked(writeScratch("Fuzz.glb", glbAround(json, bytes)));
    return 0;
}

/// Reads a length-prefixed piece of the input; empty once the input runs out.
std::string piece(const std::uint8_t*& data, std::size_t& size) {
    if (size == 0)
        return {};
    // The prefix is capped by the bytes that remain: with 4 bytes left and a prefix of 9, the
    // piece is the last 3. A prefix of 0 gives an empty piece but still consumes its own byte.
    const std::size_t length = std::min<std::size_t>(data[0], size - 1);
    std::string out(reinterpret_cast<const char*>(data + 1), length);
    data += length + 1;
    size -= length + 1;
    return out;
}

/// Binds `value` as the SQLite type the input's type byte picks: null, integer, real, text, blob.
void bindValue(sqlite3_stmt* insert, std::uint8_t type, const std::string& value) {
    // Up to eight bytes of the value become the raw bits of both numbers; a shorter value leaves
    // the rest zero. `memcpy` is used because the string's bytes may not be aligned for a 64-bit
    // read.
    std::uint64_t bits = 0;
    std::memcpy(&bits, value.data(), std::min(value.size(), sizeof bits));
    double real = 0.0;
    std::memcpy(&real, &bits, sizeof real);
    // The remainder maps every byte to a case: 7 gives 2, a real.
    switch (type % 5) {
    // Null is bound explicitly because resetting a statement keeps the previous row's bindings.
    case 0: sqlite3_bind_null(insert, 3); break;
    case 1: sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(bits)); break;
    case 2: sqlite3_bind_double(insert, 3, real); break;
    case 3: sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
    }
}

// Rows as another tool might have left them: any key, any kind, any SQLite value. The input is
// a series of rows, each a type byte then the key, kind and value, each prefixed by its length.
int storeRows(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    const auto folder = scratch() / "store";
    std::filesystem::create_directories(folder);
    sqlite3* db = nullptr;
    sqlite3_open((folder / "prefs.sqlite").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    while (size > 0) {
        const std::uint8_t type = data[0];
        ++data;
        --size;
        const std::string key = piece(data, size), kind = piece(data, size), value = piece(data, size);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
        bindValue(insert, type, value);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    log::clear();
    PreferenceStore store(folder);
    for (const auto& [key, value] : store.all())
        store.setString(key,
                        store.getString(key) + std::to_string(store.getInt(key)) + std::to_string(store.getFloat(key)));
    store.incrementInt("Day");
    store.save();
    return 0;
}

} // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> all{{"scene", sceneFile},     {"template", templateFile}, {"build", buildList},
                                         {"timeline", timeline},   {"bindings", bindingsFile}, {"sounds", soundsFile},
                                         {"quality", qualityFile}, {"store", storeRows},       {"model", modelFile},
                                         {"gltf", gltfFile}};
    return all;
}

// Names must match exactly, including case.
const Target* findTarget(std::string_view name) {
    for (const Target& t : targets())
        if (t.name == name)
            return &t;
    return nullptr;
}

void prepare() {
    // Initialising a local static runs the lambda a single time, however often `prepare` is
    // called, so types are not registered twice.
    static const bool once = [] {
        log::setEcho(false);
        registerEngineTypes();
        game::registerGameTypes();
        return true;
    }();
    (void)once;
}

} // namespace hari::fuzz

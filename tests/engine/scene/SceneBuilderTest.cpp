/*
 * Compares two ways of turning scene text into objects: the builder, which works from a SceneFile,
 * and the loader's loadJson, which starts from a parsed json value. Both results pass through
 * describe(), which flattens a LoadedScene into json, so comparing two dumps compares two scenes.
 * Bundled files must succeed on the builder alone, while odd texts go through load(), whose
 * outcome and error lines must match those of loadJson. The last test loads through a world's
 * scene manager, frame by frame, and uses the probe journal to see when hooks run.
 */
#include "engine/scene/SceneBuilder.h"
#include "engine/core/JsonFile.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneLoader.h"

#include "support/Probe.h"
#include "support/SceneFolderWorld.h"
#include "support/TestWorld.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hari::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json vec(const math::Vec3& v) { return {v.x, v.y, v.z}; }

// Everything a load sets on an object, fields as the dump writes them.
json describe(const GameObject& o) {
    // Components stay in an array, so their order counts in the comparison; the fields of each go
    // into an object keyed by name, where order does not matter.
    json parts = json::array();
    for (const auto& part : o.components()) {
        json fields = json::object();
        for (const FieldInfo& field : part->type().fields)
            fields[field.name] = field.write(*part);
        parts.push_back({{"type", part->type().name}, {"enabled", part->isEnabled()}, {"fields", fields}});
    }
    const math::Quat& r = o.localRotation;
    // Only the number of children is dumped. Which children they are follows from the parent id
    // each object carries; a root has an empty string there.
    return {{"id", o.id},
            {"name", o.name},
            {"tag", o.tag},
            {"active", o.activeSelf()},
            {"position", vec(o.localPosition)},
            {"rotation", {r.w, r.x, r.y, r.z}},
            {"scale", vec(o.localScale)},
            {"parent", o.parent() ? o.parent()->id : ""},
            {"children", o.children().size()},
            {"components", parts}};
}

// A refused load becomes json null, so two refusals compare equal and a refusal never equals a
// scene, even one without objects.
json describe(const std::optional<LoadedScene>& scene) {
    if (!scene)
        return nullptr;
    json objects = json::array();
    for (const auto& object : scene->objects)
        objects.push_back(describe(*object));
    const RenderSettings& r = scene->render;
    return {{"objects", objects},
            {"render",
             {r.fog.enabled, static_cast<int>(r.fog.mode), r.fog.density, r.fog.start, r.fog.end, r.ambient.x,
              r.ambient.y, r.ambient.z, r.ambient.w}}};
}

// A file in a folder of its own, gone with the test.
struct TempFolder {
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for folders within one process. This initializer runs before the constructor body,
    // which needs the finished path.
    fs::path path = fs::temp_directory_path() /
                    ("hari-scene-builder-" + std::to_string(getpid()) + "-" + std::to_string(counter()++));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
    fs::path write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the path is returned. Binary mode keeps the bytes exactly as given.
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
};

// Template roots come from the world's own scene manager. The callback holds the world by
// reference, so the world must outlive the loader.
SceneLoader loaderOf(World& world) {
    return SceneLoader(world, [&world](std::string_view name, std::string& error) {
        return world.scenes().templateRoot(name, error);
    });
}

// Every bundled scene and template takes the fast path, and builds what the full reader builds.
TEST(SceneBuilder, BuildsEveryBundledSceneAsTheFullReaderDoes) {
    SceneFolderWorld game(bundledScenes());
    // Each file is paired with the id prefix it is loaded under: none for a scene, and "@" plus
    // the file name without its extension for a template, so a Sign.json there would get "@Sign".
    std::vector<std::pair<fs::path, std::string>> files;
    // build.json lists the scenes and is not a scene itself, so it is left out.
    for (const auto& entry : fs::directory_iterator(bundledScenes()))
        if (entry.path().extension() == ".json" && entry.path().filename() != "build.json")
            files.emplace_back(entry.path(), "");
    for (const auto& entry : fs::directory_iterator(bundledScenes() / "templates"))
        files.emplace_back(entry.path(), "@" + entry.path().stem().string());
    // Guards against a loop over too few files, which would pass without proving much.
    ASSERT_GT(files.size(), 8u);
    for (const auto& [file, prefix] : files) {
        DataErrors errors;
        std::optional<json> text = readJsonFile(file, errors);
        ASSERT_TRUE(text) << file;
        const std::optional<LoadedScene> full = loaderOf(game.world).loadJson(*text, file.string(), errors, prefix);
        ASSERT_TRUE(full) << file << "\n" << errors.lines().front();

        SceneFile scene;
        // parse() works on what read() took in, so the order matters, and a bundled file has to
        // get through both.
        ASSERT_TRUE(scene.read(file, errors) && scene.parse()) << file;
        // build() is called directly and not through load(), so an empty result shows up here
        // instead of being covered by the full reader.
        const std::optional<LoadedScene> fast = loaderOf(game.world).builder(file.string())->build(scene, prefix);
        ASSERT_TRUE(fast) << file << ": the fast path gave up on a clean file";
        EXPECT_EQ(describe(fast), describe(full)) << file;
    }
}

// Text the fast path is not sure of is left to the full reader: the result, and every error
// line, is the full reader's.
TEST(SceneBuilder, WhatTheFastPathDoesNotTakeReadsAsTheFullReaderReadsIt) {
    // The cases use TestProbe, which has to be a known type before faults in its fields can be
    // reached.
    registerProbes();
    // No expected results are written down: the full reader decides which of these texts load and
    // which fail. For scale, 18446744073709551616 is 2^64, one more than the largest unsigned
    // 64-bit integer, and 1e400 lies beyond the largest double, about 1.8e308.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"a key given twice", R"({"objects": [{"id": "a", "name": "x", "name": "y"}]})"},
        {"a field given twice",
         R"({"objects": [{"id": "a", "components": [{"type": "TestProbe", "label": "x", "label": "y"}]}]})"},
        {"the object list given twice", R"({"objects": [], "objects": [{"id": "b"}]})"},
        {"minus zero",
         R"({"objects": [{"id": "a", "position": [-0, 0, -0.0], "components": [{"type": "TestProbe", "count": -0}]}]})"},
        {"an integer beyond 64 bits", R"({"objects": [{"id": "a", "position": [18446744073709551616, 0, 0]}]})"},
        {"a number beyond a double", R"({"objects": [{"id": "a", "position": [1e400, 0, 0]}]})"},
        {"a byte order mark", "\xEF\xBB\xBF{\"objects\": [{\"id\": \"a\"}]}"},
        {"text that is not JSON", R"({"objects": [{"id": "a",]})"},
        {"an empty file", ""},
        {"an unknown field", R"({"objects": [{"id": "a", "colour": 1}]})"},
        {"a field of the wrong kind",
         R"({"objects": [{"id": "a", "components": [{"type": "TestProbe", "count": "many"}]}]})"},
        {"a parent that loops", R"({"objects": [{"id": "a", "parent": "#b"}, {"id": "b", "parent": "#a"}]})"},
        {"a missing reference",
         R"({"objects": [{"id": "a", "components": [{"type": "TestProbe", "target": "#nobody"}]}]})"},
        {"render settings", R"({"render": {"ambient": [1, 0.5, 0]}, "objects": [{"id": "a"}]})"},
        {"faulty render settings", R"({"render": {"ambient": "red"}, "objects": []})"},
    };
    for (const auto& [what, text] : cases) {
        TempFolder folder;
        const fs::path file = folder.write("Case.json", text);
        // Each path gets its own world and error list, so nothing the first load leaves behind can
        // affect the second.
        TestWorld full;
        DataErrors fullErrors;
        // Stays empty when the text cannot be read as JSON, which describe() turns into null.
        std::optional<LoadedScene> expected;
        if (std::optional<json> parsed = readJsonFile(file, fullErrors))
            expected = loaderOf(full.world).loadJson(*parsed, file.string(), fullErrors);

        TestWorld fast;
        DataErrors fastErrors;
        SceneFile scene;
        // Reading only has to fetch the bytes, so it must succeed even for the empty file and the
        // malformed text.
        ASSERT_TRUE(scene.read(file, fastErrors)) << what;
        // The result is not checked, because parsing may fail for some cases; load() takes the
        // file as it stands and still has to reach the full reader's result.
        scene.parse();
        const std::optional<LoadedScene> built = loaderOf(fast.world).load(scene, fastErrors);
        EXPECT_EQ(describe(built), describe(expected)) << what;
        EXPECT_EQ(fastErrors.lines(), fullErrors.lines()) << what;
    }
}

// A scene file far larger than a small one read in the frame: read on a worker, built over
// several frames, and nothing of it runs until it is activated.
TEST(SceneBuilder, ALargeBackgroundLoadIsBuiltOverFramesAndActivatesWhole) {
    registerProbes();
    constexpr int count = 4000;
    TempFolder folder;
    folder.write("build.json", R"(["Start", "Big"])");
    folder.write("Start.json",
                 R"({"objects": [{"id": "start", "components": [{"type": "TestProbe", "label": "start"}]}]})");
    std::string big = "{\"objects\": [\n";
    for (int i = 0; i < count; ++i) {
        const std::string id = "o" + std::to_string(i);
        // x runs through 0 to 49 and z drops by one every 50 objects, by integer division: object
        // 3999 lies at (49, 0.5, -79).
        big += (i ? ",\n" : "") + json{{"id", id},
                                       {"name", "Prop " + id},
                                       {"position", {i % 50, 0.5, -i / 50}},
                                       {"components", {{{"type", "TestProbe"}, {"label", "big"}, {"count", i}}}}}
                                      .dump();
        // Slips a parent in before the closing brace of the object just written. Multiples of ten
        // stay roots and the nine objects after each hang below it: 3999 - 9 gives "#o3990".
        if (i % 10)
            big.insert(big.size() - 1, ", \"parent\": \"#o" + std::to_string(i - i % 10) + "\"");
    }
    big += "\n]}\n";
    ASSERT_GT(big.size(), 300u * 1024u);
    folder.write("Big.json", big);

    TestWorld t;
    ASSERT_TRUE(t.world.scenes().setFolder(folder.path));
    ASSERT_TRUE(t.world.scenes().loadNow("Start"));
    t.frames(1);
    // Drops what the Start scene recorded, so that the later counts concern Big alone.
    journal().clear();
    std::shared_ptr<AsyncLoad> load = t.world.scenes().loadSceneAsync("Big");
    // Set before the next frame runs, so the load cannot activate ahead of the checks.
    load->allowSceneActivation = false;
    float last = 0.0f;
    // The worker may wait for a core on a busy machine: frames go on until it is done.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The time limit turns a load that never finishes into a failed assertion below instead of a
    // test that hangs.
    while (!load->isReady() && !load->failed && std::chrono::steady_clock::now() < giveUp) {
        t.frames(1);
        EXPECT_GE(load->progress, last) << "progress never goes back";
        last = load->progress;
    }
    ASSERT_TRUE(load->isReady());
    // Two more frames after the load is ready show that it stays held and does not slip through
    // later.
    t.frames(2);
    EXPECT_FLOAT_EQ(load->progress, 0.9f) << "held until activation is allowed";
    EXPECT_EQ(t.world.scenes().activeScene(), "Start");
    EXPECT_TRUE(journalOf("create") == std::vector<std::string>{}) << "nothing of the held scene runs";

    load->allowSceneActivation = true;
    // One frame has to be enough for the whole switch: after it all 4000 probes are created and
    // the object of Start is gone.
    t.frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(t.world.scenes().activeScene(), "Big");
    EXPECT_EQ(journalOf("create").size(), static_cast<std::size_t>(count));
    // This is the last object written, so a build cut short or a wrongly resolved parent link
    // shows up here.
    GameObject& last10 = t.object("o3999");
    EXPECT_EQ(last10.name, "Prop o3999");
    ASSERT_NE(last10.parent(), nullptr);
    EXPECT_EQ(last10.parent()->id, "o3990");
    EXPECT_EQ(last10.getComponent<SceneProbe>()->count, 3999);
    EXPECT_FALSE(t.world.findById("start"));
}

} // namespace
} // namespace hari::test

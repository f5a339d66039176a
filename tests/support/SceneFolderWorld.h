#pragma once

#include "support/TestWorld.h"

#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace hari::test {

/// A world playing a scenes folder with the game's own assets and input bindings, as the
/// game runs it: `start` loaded, stepped frame by frame.
class SceneFolderWorld {
public:
    explicit SceneFolderWorld(const std::filesystem::path& scenes, const std::string& start = {},
                              std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>())
        : world((prepare(), std::move(store))) {
        const std::filesystem::path source(HARI_SOURCE_DIR);
        world.loadAssets(source / "assets");
        world.input.loadBindings(source / "assets/input.json");
        EXPECT_TRUE(world.scenes().setFolder(scenes));
        if (!start.empty() && !world.scenes().loadNow(start))
            ADD_FAILURE() << "cannot load " << start << ": " << loggedErrors();
    }

    /// Runs `n` frames of `dt` real seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    /// Runs frames until `seconds` of real time have passed.
    void run(float seconds, float dt = 1.0f / 60.0f) { frames(static_cast<int>(seconds / dt + 0.5f), dt); }
    /// Runs frames until `scene` is active, for at most `seconds`; true when it came.
    bool runUntil(const std::string& scene, float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds; t += dt) {
            if (active() == scene)
                return true;
            world.frame(dt);
        }
        return active() == scene;
    }
    const std::string& active() { return world.scenes().activeScene(); }
    /// The object with scene id `id`; fails the test when there is none.
    GameObject& object(const std::string& id) {
        GameObject* found = world.findById(id);
        EXPECT_NE(found, nullptr) << "no object " << id << " in " << active();
        if (!found)
            throw std::runtime_error("no object " + id);
        return *found;
    }
    /// Replaces the scene with one given as JSON; fails the test on load errors.
    void load(const nlohmann::json& scene);
    /// Presses the button on object `id`, as a click or a tap does.
    void click(const std::string& id);
    /// The button the last frame drew from object `id`, or null.
    const DrawnItem* drawnButton(const std::string& id) const {
        for (const DrawnItem& item : world.drawn.items())
            if (item.id == id && item.kind == DrawnItem::Kind::Button)
                return &item;
        return nullptr;
    }
    /// Taps the centre of the button drawn from object `id`, as a player's finger or click does,
    /// and plays on for `seconds` so the tap lands; fails the test when the button is not drawn
    /// or takes no tap.
    void tapButton(const std::string& id, float seconds = 0.2f);
    /// Plays an input timeline (key, button, axis and tap entries, their times counted from
    /// now) for `seconds`, with taps reaching the widgets as the headless runner routes them.
    void play(const nlohmann::json& steps, float seconds, float dt = 1.0f / 60.0f);

    World world;

private:
    static std::string loggedErrors() {
        std::string lines;
        for (const log::Entry& e : log::entries())
            if (e.level == log::Level::Error)
                lines += e.text + "\n";
        return lines;
    }
};

/// The bundled scenes folder.
inline std::filesystem::path bundledScenes() { return std::filesystem::path(HARI_SOURCE_DIR) / "scenes"; }
/// The flow fixtures.
inline std::filesystem::path flowFixtures() { return std::filesystem::path(HARI_FIXTURES_DIR) / "flow"; }

} // namespace hari::test

#include "game/flow/ContinueButtons.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/SceneHandshake.h"
#include "kits/menu/SceneNames.h"

namespace hari::flow {

namespace {

/// The stored scene as the continue buttons read it: empty when none is saved. A name that
/// is not a scene is refused here, so it never reaches "sceneToLoad".
std::string continueScene(World& world, bool& refused) {
    const std::string stored = world.prefs().getString("sceneName");
    refused = !stored.empty() && !kits::isBuildScene(world, "sceneName", stored);
    return refused ? std::string() : stored;
}

std::string redirected(const std::string& scene) {
    if (scene == "Morning" || scene == "Night")
        return "Home";
    if (scene == "SchoolNight")
        return "School";
    return scene;
}

void logLoaded() {
    log::info("Game loaded!");
    log::info("Game Loaded ");
}

/// The target of a continue: the stored scene, `starter` when none is stored, and nothing
/// (the loading scene then falls back to its own choice) for a refused name.
std::string continueTarget(World& world, const std::string& starter, bool redirect) {
    bool refused = false;
    const std::string stored = continueScene(world, refused);
    if (refused)
        return {};
    if (stored.empty())
        return starter;
    return redirect ? redirected(stored) : stored;
}

} // namespace

void LoadGame::Load() {
    logLoaded();
    loadThrough(world(), continueTarget(world(), starter, false), loader);
}

void LoadGames::Load() {
    logLoaded();
    loadThrough(world(), continueTarget(world(), starter, true), loader);
}

void Gameovers::Load() {
    bool refused = false;
    const std::string stored = continueScene(world(), refused);
    world().ads().showInterstitial();
    logLoaded();
    if (refused)
        return;
    world().scenes().loadScene(stored.empty() ? sceneNew : stored);
}

} // namespace hari::flow

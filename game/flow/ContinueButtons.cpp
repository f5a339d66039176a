#include "game/flow/ContinueButtons.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/events/EventTableStore.h"
#include "game/flow/SceneHandshake.h"
#include "kits/menu/SceneNames.h"

namespace hari::flow {

namespace {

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

/// The target of a continue: the stored scene (redirected when asked), `starter` when none is
/// stored. A name that is not a scene is refused, so it never reaches "sceneToLoad": the
/// target is then empty, and the loading scene falls back to its own choice.
std::string continueTarget(World& world, const std::string& starter, bool redirect) {
    const std::string stored = world.prefs().getString("sceneName");
    if (stored.empty())
        return starter;
    const std::string target = redirect ? redirected(stored) : stored;
    return kits::isBuildScene(world, "sceneName", target) ? target : std::string();
}

} // namespace

void LoadGame::Load() {
    // A continued game goes on with the story where it was left.
    events::restoreEventTables(world().prefs());
    logLoaded();
    loadThrough(world(), continueTarget(world(), starter, false), loader);
}

void LoadGames::Load() {
    // A continued game goes on with the story where it was left.
    events::restoreEventTables(world().prefs());
    logLoaded();
    loadThrough(world(), continueTarget(world(), starter, true), loader);
}

void Gameovers::Load() {
    const std::string stored = world().prefs().getString("sceneName");
    world().ads().showInterstitial();
    logLoaded();
    if (stored.empty())
        world().scenes().loadScene(sceneNew);
    else if (kits::isBuildScene(world(), "sceneName", stored))
        world().scenes().loadScene(stored);
}

} // namespace hari::flow

/*
 * Keeps a scene name and a player position in the preference store and restores them. "sceneName"
 * doubles as the sign that a save exists: onStart and LoadGame both test for it before reading
 * anything else. LoadGame then either loads the saved scene or, when that scene is already active,
 * moves the player directly.
 */
#include "game/flow/SaveLoadManager.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "kits/menu/SceneNames.h"

namespace hari::flow {

namespace {

// Logs a missing player and returns the result, so callers can test and report in one step.
bool playerSet(const Ref<GameObject>& player) {
    if (!player)
        log::error("SaveLoadManager: player is not set");
    return static_cast<bool>(player);
}

} // namespace

void SaveLoadManager::onStart() {
    if (world().prefs().hasKey("sceneName"))
        LoadGame();
}

void SaveLoadManager::SaveGame() {
    PreferenceStore& prefs = world().prefs();
    prefs.setString("sceneName", world().scenes().activeScene());
    if (!playerSet(player))
        return;
    const math::Vec3 at = player->position();
    prefs.setFloat("PlayerPosX", at.x);
    prefs.setFloat("PlayerPosY", at.y);
    prefs.setFloat("PlayerPosZ", at.z);
    prefs.save();
    log::info("Game Saved");
}

void SaveLoadManager::LoadGame() {
    PreferenceStore& prefs = world().prefs();
    if (!prefs.hasKey("sceneName")) {
        log::warning("No saved game data found.");
        return;
    }
    const std::string scene = prefs.getString("sceneName");
    const math::Vec3 saved{prefs.getFloat("PlayerPosX"), prefs.getFloat("PlayerPosY"), prefs.getFloat("PlayerPosZ")};
    // Checked before any scene or player is touched, so a stored name outside the build list
    // changes nothing.
    if (!kits::isBuildScene(world(), "sceneName", scene))
        return;
    // Loading only when the scenes differ also keeps onStart from reloading the saved scene each
    // time it starts.
    if (world().scenes().activeScene() != scene) {
        world().scenes().loadScene(scene);
        startRoutine(WaitForSceneLoad(saved));
    } else if (playerSet(player)) {
        player->setPosition(saved);
    } else {
        // Skips the success message below, since the player could not be placed.
        return;
    }
    log::info("Game Loaded: Scene: {0}, Position: {1}, {2}, {3}", scene, saved.x, saved.y, saved.z);
}

Routine SaveLoadManager::WaitForSceneLoad(math::Vec3 savedPosition) {
    co_await nextFrame();
    if (playerSet(player))
        player->setPosition(savedPosition);
}

void SaveLoadManager::ClearSave() {
    // Also removes "sceneName", so the next onStart finds nothing to restore.
    world().prefs().deleteAll();
    log::info("Save data cleared.");
}

} // namespace hari::flow

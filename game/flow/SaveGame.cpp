/*
 * Stores the active scene's name under "sceneName", both at start and on request, through one
 * shared helper.
 */
#include "game/flow/SaveGame.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace hari::flow {

void SaveGame::saveSceneName() {
    world().prefs().setString("sceneName", world().scenes().activeScene());
    // Saves the store at once, so the name doesn't wait for a later save.
    world().prefs().save();
}

void SaveGame::onStart() {
    saveSceneName();
    log::info("Game saved!");
    log::info("Game normally saved ");
}

void SaveGame::Save() {
    // Saved before the advertisement is asked for, so the stored name doesn't depend on it.
    saveSceneName();
    world().ads().showInterstitial();
    log::info("Game saved!");
    log::info("Game normally saved ");
}

} // namespace hari::flow

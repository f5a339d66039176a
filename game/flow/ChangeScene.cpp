/*
 * Loads the scene named in the component's own field; the countdown routine and a direct request
 * both go through ChangeMap, so they share the same target.
 */
#include "game/flow/ChangeScene.h"

#include "engine/World.h"
#include "engine/scene/SceneManager.h"

namespace hari::flow {

namespace {

constexpr float countdownSeconds = 10.0f;

} // namespace

void ChangeScene::onStart() { startRoutine(loadSceneAfterDelay()); }

Routine ChangeScene::loadSceneAfterDelay() {
    co_await seconds(countdownSeconds);
    ChangeMap();
}

void ChangeScene::ChangeMap() { world().scenes().loadScene(teleportToMap); }

void ReloadScene::ChangeMap() { world().scenes().loadScene(teleportToMap); }

} // namespace hari::flow

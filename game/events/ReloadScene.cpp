#include "game/events/ReloadScene.h"

#include "engine/World.h"
#include "engine/scene/SceneManager.h"

namespace hari::events {

void ReloadScene::onStart() { startRoutine(DelayLoad()); }

// The scene current when the wait ends is the one reloaded, by its build index.
Routine ReloadScene::DelayLoad() {
    co_await seconds(delay);
    world().scenes().loadScene(world().scenes().activeBuildIndex());
}

} // namespace hari::events

/*
 * Carries scene names through the preference store, so that one scene can leave a target or a
 * continue point for another.
 */
#include "game/flow/SceneHandshake.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "kits/menu/SceneFader.h"
#include "kits/menu/SceneNames.h"

namespace hari::flow {

kits::SceneFader* sceneFader(World& world, const char* who) {
    kits::SceneFader* fader = world.findObjectOfType<kits::SceneFader>();
    if (!fader)
        log::error("{}: the scene has no scene fader", who);
    return fader;
}

void loadThrough(World& world, const std::string& target, const std::string& loader) {
    // Stored before the load is requested, so the target is in place when the loader scene starts.
    world.prefs().setString("sceneToLoad", target);
    world.scenes().loadScene(loader);
}

std::string savedScene(World& world) {
    std::string name = world.prefs().getString("sceneName");
    // The empty test comes first, so a missing save returns quietly without reaching the
    // build-list check, which logs.
    if (name.empty() || !kits::isBuildScene(world, "sceneName", name))
        return {};
    return name;
}

} // namespace hari::flow

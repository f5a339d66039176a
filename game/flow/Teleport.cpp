/*
 * Shared steps of a teleport: the controller and its player are dismissed, then the target scene
 * is requested and the camera rig destroyed. The calling component supplies the world and the
 * names used in log messages.
 */
#include "game/flow/Teleport.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneManager.h"

namespace hari::flow {

Ref<GameController> dismissGameController(Component& teleporter) {
    World& world = teleporter.world();
    GameController* controller = world.findObjectOfType<GameController>();
    if (!controller) {
        log::warning("{} on '{}': no game controller was found; teleporting without destroying one",
                     teleporter.type().name, teleporter.gameObject().name);
        return {};
    }
    // The player is an object of its own, so destroying the controller's object is not relied on
    // to remove it.
    if (controller->currentPlayer)
        world.destroy(*controller->currentPlayer);
    world.destroy(controller->gameObject());
    return controller;
}

void changeMap(Component& teleporter, const std::string& map, const Ref<GameObject>& kamera) {
    World& world = teleporter.world();
    // Requested before kamera is checked, so an unset rig is logged but does not stop the scene
    // change.
    world.scenes().loadScene(map);
    if (!kamera) {
        log::error("{} on '{}': kamera is not set", teleporter.type().name, teleporter.gameObject().name);
        return;
    }
    world.destroy(*kamera);
}

} // namespace hari::flow

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameController.h"

#include <string>

namespace hari::flow {

/// Finds the game controller and destroys its current player and its own object at the end
/// of the frame, so the target scene starts with its own. Without a controller it warns and
/// returns an empty reference; the teleport goes on regardless.
Ref<GameController> dismissGameController(Component& teleporter);

/// Requests the load of `map` in place of the current scene, then destroys the camera rig
/// `kamera`, which the scene must set.
void changeMap(Component& teleporter, const std::string& map, const Ref<GameObject>& kamera);

} // namespace hari::flow

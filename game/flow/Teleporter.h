#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameController.h"

#include <string>

namespace hari::flow {

/// Carries the player to another scene: the game controller and its player are destroyed and
/// `teleportToMap` replaces the current scene. Entered by an object tagged "Player", or on Tele.
class Teleporter final : public Component {
public:
    /// The object that last entered the trigger.
    Ref<GameObject> player;
    /// The game controller found by the last teleport.
    Ref<GameController> gm;
    /// Camera rig destroyed by the teleport; the scene must set it.
    Ref<GameObject> kamera;
    /// Scene loaded by the teleport.
    std::string teleportToMap = "Clubbing";

    /// Teleports when the entering collider's object is tagged "Player".
    void onTriggerEnter(Collider& other) override;
    /// Teleports.
    void Tele();

    static void describe(TypeBuilder<Teleporter>& t) {
        t.field("player", &Teleporter::player)
            .field("gm", &Teleporter::gm)
            .field("kamera", &Teleporter::kamera)
            .field("teleportToMap", &Teleporter::teleportToMap)
            .operation("Tele", &Teleporter::Tele);
    }

private:
    void ChangeMap();
};

} // namespace hari::flow

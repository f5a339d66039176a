/*
 * The trigger and Tele share one path: the game controller is dismissed first, then the map change
 * is requested.
 */
#include "game/flow/Teleporter.h"

#include "engine/physics/Collider.h"
#include "game/flow/Teleport.h"

namespace hari::flow {

void Teleporter::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player")
        return;
    player = other.gameObject();
    Tele();
}

void Teleporter::Tele() {
    gm = dismissGameController(*this);
    ChangeMap();
}

void Teleporter::ChangeMap() { changeMap(*this, teleportToMap, kamera); }

} // namespace hari::flow

/*
 * Changes scene like an ordinary teleport and adds one to the stored day, whether started by the
 * trigger or by Tele.
 */
#include "game/flow/TeleporterSleep.h"

#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "game/flow/Teleport.h"

namespace hari::flow {

void TeleporterSleep::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player")
        return;
    player = other.gameObject();
    gm = dismissGameController(*this);
    // Counted before ChangeMap, so a stored day 3 is already 4 when the next scene is requested.
    addDay();
    ChangeMap();
}

void TeleporterSleep::Tele() {
    addDay();
    gm = dismissGameController(*this);
    ChangeMap();
}

void TeleporterSleep::addDay() { world().prefs().incrementInt(prefs); }

void TeleporterSleep::ChangeMap() { changeMap(*this, teleportToMap, kamera); }

} // namespace hari::flow

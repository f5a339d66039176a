#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameController.h"

#include <string>

namespace hari::flow {

/// Puts the player to sleep: like Teleporter, and the day advances by one, so the player
/// wakes in `teleportToMap` on the next day. Entered by an object tagged "Player", or on Tele.
class TeleporterSleep final : public Component {
public:
    /// The object that last entered the trigger.
    Ref<GameObject> player;
    /// The game controller found by the last sleep.
    Ref<GameController> gm;
    /// Camera rig destroyed by the sleep; the scene must set it.
    Ref<GameObject> kamera;
    /// Key of the day counter.
    std::string prefs = "Day";
    /// Unused; kept for scenes that set it.
    int hari = 0;
    /// Unused; kept for scenes that set it.
    int harini = 0;
    /// Scene the player wakes in.
    std::string teleportToMap = "City";

    /// Sleeps when the entering collider's object is tagged "Player".
    void onTriggerEnter(Collider& other) override;
    /// Sleeps.
    void Tele();

    static void describe(TypeBuilder<TeleporterSleep>& t) {
        t.field("player", &TeleporterSleep::player)
            .field("gm", &TeleporterSleep::gm)
            .field("kamera", &TeleporterSleep::kamera)
            .field("prefs", &TeleporterSleep::prefs)
            .field("hari", &TeleporterSleep::hari)
            .field("harini", &TeleporterSleep::harini)
            .field("teleportToMap", &TeleporterSleep::teleportToMap)
            .operation("Tele", &TeleporterSleep::Tele);
    }

private:
    void addDay();
    void ChangeMap();
};

} // namespace hari::flow

#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/world/SwingDoor.h"

namespace hari::world {

/// One side's volume of a swing door: notes whether a player or an enemy stands in it and
/// tells its door when one arrives or leaves.
class DoorTrigger final : public Component {
public:
    /// 0 is side A, 1 is side B.
    int triggerID = 0;
    /// The door it reports to (an AutomaticDoor or a SemiAutomaticDoor); without one it
    /// only keeps its flag.
    Ref<SwingDoor> m_automaticDoor;
    /// True while an actor is inside.
    bool m_actorOnTrigger = false;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void describe(TypeBuilder<DoorTrigger>& t) {
        t.field("triggerID", &DoorTrigger::triggerID)
            .field("m_automaticDoor", &DoorTrigger::m_automaticDoor)
            .field("m_actorOnTrigger", &DoorTrigger::m_actorOnTrigger);
    }
};

} // namespace hari::world

#pragma once

#include "game/world/DoorTrigger.h"
#include "game/world/SwingDoor.h"

namespace hari::world {

/// A swing door that opens by itself away from the side an actor arrives on and closes when
/// both of its volumes are empty again.
class AutomaticDoor final : public SwingDoor {
public:
    /// Opens away from side `triggerID` when closed and unlocked.
    void ActorEnterOnTrigger(int triggerID) override { open(triggerID); }

    static void describe(TypeBuilder<AutomaticDoor>& t) {
        describeDoor(t);
        t.operation("ActorEnterOnTrigger", &AutomaticDoor::ActorEnterOnTrigger);
    }
};

} // namespace hari::world

#pragma once

#include "game/world/DoorTrigger.h"
#include "game/world/SwingDoor.h"

namespace hari::world {

/// A swing door opened and closed only on request; its volumes only hold it open while an
/// actor stands in one.
class SemiAutomaticDoor final : public SwingDoor {
public:
    /// Entering a volume opens nothing by itself.
    void ActorEnterOnTrigger(int) override {}
    /// Opens away from side `triggerID` when closed and unlocked.
    void OpenSesame(int triggerID) { open(triggerID); }
    /// Closes once both volumes are empty; the side does not matter.
    void CloseSesame(int) { close(); }

    static void describe(TypeBuilder<SemiAutomaticDoor>& t) {
        describeDoor(t);
        t.operation("ActorEnterOnTrigger", &SemiAutomaticDoor::ActorEnterOnTrigger)
            .operation("OpenSesame", &SemiAutomaticDoor::OpenSesame)
            .operation("CloseSesame", &SemiAutomaticDoor::CloseSesame);
    }
};

} // namespace hari::world

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Hides a dialogue canvas `waktu` seconds after the dialogue is closed.
class Lenyap final : public Component {
public:
    /// Hidden after the wait (required).
    Ref<GameObject> Canvas;
    /// Whole seconds of game time before it is hidden.
    int waktu = 1;

    /// Starts a new wait, whatever waits are already running.
    void CloseDialog();

    static void describe(TypeBuilder<Lenyap>& t) {
        t.field("Canvas", &Lenyap::Canvas)
            .field("waktu", &Lenyap::waktu)
            .operation("CloseDialog", &Lenyap::CloseDialog);
    }

private:
    Routine nunggu();
};

} // namespace hari::world

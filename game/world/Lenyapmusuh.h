#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Hides an enemy `waktu` seconds after it starts.
class Lenyapmusuh final : public Component {
public:
    /// The enemy hidden after the wait (required).
    Ref<GameObject> Musuh;
    /// Whole seconds of game time before it is hidden.
    int waktu = 5;

    /// Starts the wait.
    void onStart() override;

    static void describe(TypeBuilder<Lenyapmusuh>& t) {
        t.field("Musuh", &Lenyapmusuh::Musuh).field("waktu", &Lenyapmusuh::waktu);
    }

private:
    Routine menunggu();
};

} // namespace hari::world

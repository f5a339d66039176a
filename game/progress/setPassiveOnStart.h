#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::progress {

/// Hides its own object `duration` seconds of game time after it became active, and again
/// after every later activation.
class setPassiveOnStart final : public Component {
public:
    /// Seconds of game time the object stays active.
    float duration = 1.0f;

    /// Makes sure a wait that ends `duration` seconds from now, or earlier, is running.
    void onUpdate() override;

    static void describe(TypeBuilder<setPassiveOnStart>& t) { t.field("duration", &setPassiveOnStart::duration); }

private:
    Routine DeactivateAfterDelayCoroutine();

    RoutineHandle earliest;
    double earliestDue = 0.0;
};

} // namespace hari::progress

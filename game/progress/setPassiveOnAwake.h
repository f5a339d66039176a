#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::progress {

/// Hides its own object `duration` seconds of game time after it starts, once per
/// component lifetime: a later activation of the object does not repeat it.
class setPassiveOnAwake final : public Component {
public:
    /// Seconds of game time before the object hides itself.
    float duration = 0.0f;

    /// Starts the wait.
    void onStart() override;

    static void describe(TypeBuilder<setPassiveOnAwake>& t) { t.field("duration", &setPassiveOnAwake::duration); }

private:
    Routine DeactivateAfterDelayCoroutine();
};

} // namespace hari::progress

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::progress {

/// Shows `targetObject` `delay` seconds of game time after it starts; nothing when the
/// target is unset.
class setActiveDelay final : public Component {
public:
    /// Shown after the delay (optional).
    Ref<GameObject> targetObject;
    /// Seconds of game time before the target is shown.
    float delay = 0.0f;

    /// Starts the wait when there is a target.
    void onStart() override;

    static void describe(TypeBuilder<setActiveDelay>& t) {
        t.field("targetObject", &setActiveDelay::targetObject).field("delay", &setActiveDelay::delay);
    }

private:
    Routine EnableObjectAfterDelay();
};

} // namespace hari::progress

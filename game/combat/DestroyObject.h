#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::combat {

/// Removes its object `duration` seconds after it starts, as effects and corpses do.
class DestroyObject final : public Component {
public:
    /// Seconds of game time before the object goes.
    float duration = 1.5f;

    /// Schedules the destruction.
    void onStart() override;

    static void describe(TypeBuilder<DestroyObject>& t) { t.field("duration", &DestroyObject::duration); }
};

} // namespace hari::combat

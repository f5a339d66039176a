#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Removes its object `duration` seconds of game time after it starts.
class DestroyObjectC final : public Component {
public:
    /// Delay before removal, seconds.
    float duration = 1.5f;

    /// Schedules the removal.
    void onStart() override;

    static void describe(TypeBuilder<DestroyObjectC>& t) { t.field("duration", &DestroyObjectC::duration); }
};

} // namespace hari::world

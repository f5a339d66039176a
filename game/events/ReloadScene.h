#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::events {

/// Reloads the scene it is in `delay` seconds of game time after it starts; the reloaded
/// copy starts its own countdown.
class ReloadScene final : public Component {
public:
    /// Seconds before the reload.
    float delay = 5.0f;

    /// Starts the countdown.
    void onStart() override;

    static void describe(TypeBuilder<ReloadScene>& t) { t.field("delay", &ReloadScene::delay); }

private:
    Routine DelayLoad();
};

} // namespace hari::events

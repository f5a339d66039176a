#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/events/EventConditions.h"

#include <string>

namespace hari::events {

/// Acts on an object once an entry of the shared event flags has the wanted value.
class SpawnConditionBool final : public Component {
public:
    /// Index of the watched event flag.
    int boolId = 1;
    /// Value the flag must have.
    bool condition = true;
    /// Object (or template) acted on.
    Ref<GameObject> targetObject;
    /// What a pass does to `targetObject`.
    EvAction eventAction = EvAction::Spawn;
    /// Message sent on a pass; none when empty.
    std::string sendMsgPass;
    /// Check every frame.
    bool keepUpdate = false;
    /// Check once when starting.
    bool checkFromStart = true;
    /// Stop the per-frame checks after a pass.
    bool stopCheckingWhenPass = true;
    /// Destroy the own object after a pass.
    bool destroyWhenPass = false;
    /// Switches `targetObject` off whenever the check fails.
    bool disableWhenFail = false;
    /// Author's note.
    std::string note;

    /// The check from the start.
    void onStart() override;
    /// The per-frame check.
    void onUpdate() override;

    /// Fields for scenes and the dump.
    static void describe(TypeBuilder<SpawnConditionBool>& t);

private:
    void check();

    bool stop = false;
};

} // namespace hari::events

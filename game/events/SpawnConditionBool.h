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
    int boolId = 1;
    bool condition = true;
    Ref<GameObject> targetObject;
    EvAction eventAction = EvAction::Spawn;
    std::string sendMsgPass;
    bool keepUpdate = false;
    bool checkFromStart = true;
    bool stopCheckingWhenPass = true;
    bool destroyWhenPass = false;
    /// Switches `targetObject` off whenever the check fails.
    bool disableWhenFail = false;
    std::string note;

    void onStart() override;
    void onUpdate() override;

    static void describe(TypeBuilder<SpawnConditionBool>& t);

private:
    void check();

    bool stop = false;
};

} // namespace hari::events

#pragma once

#include "engine/core/TypeBuilder.h"
#include "game/events/ConditionWatcher.h"

namespace hari::events {

/// Acts on an object once an entry of the shared event flags has the wanted value.
class SpawnConditionBool final : public ConditionWatcher {
public:
    /// Index of the watched event flag.
    int boolId = 1;
    /// Value the flag must have.
    bool condition = true;
    /// Switches `targetObject` off whenever the check fails.
    bool disableWhenFail = false;

    static void describe(TypeBuilder<SpawnConditionBool>& t);

private:
    Outcome test() override;
    void onFail() override;
};

} // namespace hari::events

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/events/EventConditions.h"

#include <array>
#include <string>
#include <string_view>

namespace hari::events {

/// Comparison of a watched event variable with its value.
enum class ConditionsChecker { GreaterOrEqual, Greater, Equal, LessOrEqual, Less, NotEqual };

/// Acts on an object once an entry of the shared event variables meets a condition.
class SpawnCondition final : public Component {
public:
    /// Index of the watched event variable.
    int varId = 1;
    /// Value the variable is compared with.
    int conditionValue = 1;
    /// Object (or template) acted on.
    Ref<GameObject> targetObject;
    /// What a pass does to `targetObject`.
    EvAction eventAction = EvAction::Spawn;
    /// Message sent on a pass; none when empty.
    std::string sendMsgPass;
    /// The comparison.
    ConditionsChecker condition = ConditionsChecker::GreaterOrEqual;
    /// Check every frame.
    bool keepUpdate = false;
    /// Check once when starting.
    bool checkFromStart = true;
    /// Stop the per-frame checks after a pass.
    bool stopCheckingWhenPass = true;
    /// Destroy the own object after a pass.
    bool destroyWhenPass = false;
    /// Author's note.
    std::string note;

    /// The check from the start.
    void onStart() override;
    /// The per-frame check.
    void onUpdate() override;

    /// Fields for scenes and the dump.
    static void describe(TypeBuilder<SpawnCondition>& t);

private:
    void check();

    bool stop = false;
};

} // namespace hari::events

namespace hari {

template <>
struct EnumNames<events::ConditionsChecker> {
    static constexpr std::array<std::string_view, 6> names{"GreaterOrEqual", "Greater", "Equal",
                                                           "LessOrEqual",    "Less",    "NotEqual"};
};

} // namespace hari

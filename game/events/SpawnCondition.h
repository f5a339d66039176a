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
    int varId = 1;
    int conditionValue = 1;
    Ref<GameObject> targetObject;
    EvAction eventAction = EvAction::Spawn;
    std::string sendMsgPass;
    ConditionsChecker condition = ConditionsChecker::GreaterOrEqual;
    bool keepUpdate = false;
    bool checkFromStart = true;
    bool stopCheckingWhenPass = true;
    bool destroyWhenPass = false;
    std::string note;

    void onStart() override;
    void onUpdate() override;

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

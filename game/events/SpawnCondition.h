#pragma once

#include "engine/core/TypeBuilder.h"
#include "game/events/ConditionWatcher.h"

#include <array>
#include <string_view>

namespace hari::events {

/// Comparison of a watched event variable with its value.
enum class ConditionsChecker { GreaterOrEqual, Greater, Equal, LessOrEqual, Less, NotEqual };

/// Acts on an object once an entry of the shared event variables meets a condition.
class SpawnCondition final : public ConditionWatcher {
public:
    /// Index of the watched event variable.
    int varId = 1;
    /// Value the variable is compared with.
    int conditionValue = 1;
    /// The comparison.
    ConditionsChecker condition = ConditionsChecker::GreaterOrEqual;

    static void describe(TypeBuilder<SpawnCondition>& t);

private:
    Outcome test() override;
};

} // namespace hari::events

namespace hari {

template <>
struct EnumNames<events::ConditionsChecker> {
    static constexpr auto names =
        std::to_array<std::string_view>({"GreaterOrEqual", "Greater", "Equal", "LessOrEqual", "Less", "NotEqual"});
};

} // namespace hari

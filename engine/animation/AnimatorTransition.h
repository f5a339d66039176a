#pragma once

#include "engine/core/RecordBuilder.h"

#include <string>
#include <vector>

namespace hari {

/// A way from one state to another, taken when every condition holds (and the exit time,
/// when it has one, is reached):
/// {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Moving", "is": true}],
///  "exitTime": 0.9, "duration": 0.1}.
/// "from": "Any" leaves whichever state its layer is in.
struct AnimatorTransition {
    /// One test of a parameter: {"parameter": "Moving", "is": true} for a bool,
    /// {"parameter": "Combo", "greater": 1} (or "less", "equals", "notEqual") for an int or
    /// float, {"parameter": "Attack"} or just "Attack" for a trigger.
    struct Condition {
        enum class Test { Trigger, IsTrue, IsFalse, Greater, Less, Equals, NotEqual };

        std::string parameter;
        Test test = Test::Trigger;
        double value = 0.0;

        bool operator==(const Condition&) const = default;

        static void describe(RecordBuilder<Condition>& t);
    };

    /// The name "from" uses for every state of the layer.
    static constexpr const char* anyState = "Any";

    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    /// Normalized time of `from` from which the transition may be taken; negative for none.
    float exitTime = -1.0f;
    /// Seconds of cross-fade into `to`; 0 switches at once.
    float duration = 0.0f;

    bool hasExitTime() const { return exitTime >= 0.0f; }
    bool operator==(const AnimatorTransition&) const = default;

    static void describe(RecordBuilder<AnimatorTransition>& t);
};

} // namespace hari

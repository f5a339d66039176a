#pragma once

#include "engine/core/RecordBuilder.h"

#include <array>
#include <string>
#include <string_view>

namespace hari {

/// What an animator parameter holds. A trigger is a flag that the transition it lets through
/// clears again.
enum class AnimatorParameterKind { Bool, Int, Float, Trigger };

template <>
struct EnumNames<AnimatorParameterKind> {
    static constexpr auto names = std::to_array<std::string_view>({"bool", "int", "float", "trigger"});
};

/// A named value that game code sets and transition conditions read:
/// {"name": "Moving", "kind": "bool"}.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Bool;

    bool operator==(const AnimatorParameter&) const = default;

    static void describe(RecordBuilder<AnimatorParameter>& t) {
        t.required("name", &AnimatorParameter::name)
            .required("kind", &AnimatorParameter::kind)
            .check("name", [](const AnimatorParameter& p) { return p.name.empty() ? "must not be empty" : ""; });
    }
};

} // namespace hari

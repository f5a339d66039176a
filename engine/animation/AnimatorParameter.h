#pragma once

#include "engine/core/FieldCodec.h"

#include <array>
#include <string>
#include <string_view>

namespace hari {

/// What an animator parameter holds. A trigger is a flag that the transition it lets through
/// clears again.
enum class AnimatorParameterKind { Bool, Int, Float, Trigger };

template <>
struct EnumNames<AnimatorParameterKind> {
    static constexpr std::array<std::string_view, 4> names{"bool", "int", "float", "trigger"};
};

/// A named value that game code sets and transition conditions read:
/// {"name": "Moving", "kind": "bool"}.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Bool;

    bool operator==(const AnimatorParameter&) const = default;
};

template <>
struct FieldCodec<AnimatorParameter> {
    static std::string read(const nlohmann::json& v, AnimatorParameter& out, LoadContext& context);
    static nlohmann::json write(const AnimatorParameter& v);
};

} // namespace hari

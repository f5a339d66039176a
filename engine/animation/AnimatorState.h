#pragma once

#include "engine/core/FieldCodec.h"

#include <string>

namespace hari {

/// A named state of an animator: {"name": "Idle", "length": 1.0, "loop": true, "layer": 0}.
/// Its length in seconds turns time spent in it into normalized time (1 = one pass).
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    /// Layers run side by side, each in one state of its own.
    int layer = 0;

    bool operator==(const AnimatorState&) const = default;
};

template <>
struct FieldCodec<AnimatorState> {
    static std::string read(const nlohmann::json& v, AnimatorState& out, LoadContext& context);
    static nlohmann::json write(const AnimatorState& v);
};

} // namespace hari

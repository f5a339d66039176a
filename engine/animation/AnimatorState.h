#pragma once

#include "engine/core/RecordBuilder.h"

#include <string>

namespace hari {

/// A named state of an animator: {"name": "Idle", "length": 1.0, "loop": true, "layer": 0}.
/// Its length in seconds turns time spent in it into normalized time (1 = one pass). A state of
/// a layer above the first may play its clip on part of the figure only: "mask": "Hips/Torso"
/// names the object whose branch it moves (an attack on the upper body while the legs walk).
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    /// Layers run side by side, each in one state of its own.
    int layer = 0;
    /// The path of the object whose branch the state's clip moves, on layers above the first;
    /// empty for the whole figure.
    std::string mask;

    bool operator==(const AnimatorState&) const = default;

    static void describe(RecordBuilder<AnimatorState>& t) {
        t.required("name", &AnimatorState::name)
            .field("length", &AnimatorState::length)
            .field("loop", &AnimatorState::loop)
            .field("layer", &AnimatorState::layer)
            .field("mask", &AnimatorState::mask)
            .check("name", [](const AnimatorState& s) { return s.name.empty() ? "must not be empty" : ""; })
            .check("length", [](const AnimatorState& s) { return s.length > 0.0f ? "" : "must be positive"; })
            .check("layer", [](const AnimatorState& s) { return s.layer >= 0 ? "" : "must be 0 or more"; });
    }
};

} // namespace hari

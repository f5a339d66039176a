#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Message.h"
#include "engine/core/RecordBuilder.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hari {

/// What a clip does when its playhead reaches the end.
enum class WrapMode { Once, Loop };

template <>
struct EnumNames<WrapMode> {
    static constexpr auto names = std::to_array<std::string_view>({"once", "loop"});
};

/// A named clip of keyframes for a legacy clip animation:
/// {"name": "Open", "length": 1, "wrap": "once",
///  "curves": [{"path": "Leaf", "property": "rotation", "keys": [{"t": 0, "value": [0,0,0]},
///                                                             {"t": 1, "value": [0,90,0]}]}],
///  "events": [{"t": 1, "call": "Death.Dead"}]}.
/// A curve moves the clip's own object, or the descendant at `path` ("Body/Head"); position,
/// rotation (Euler degrees) and scale are local and interpolated linearly, active switches at
/// each key, and weight sets blend shape `shape` of the object's BlendShapes to the keys' first
/// component. An event calls "Type.Operation" on the object's component of that type, or sends
/// "Operation" as a message to the object, with an optional "arg" (a list for several).
struct AnimationClip {
    /// What a curve animates.
    enum class Property { Position, Rotation, Scale, Active, Weight };

    /// One keyframe: `value` for the transform properties, `active` for the active flag.
    struct Key {
        float t = 0.0f;
        math::Vec3 value{0.0f};
        bool active = true;
    };

    /// The keys of one property of one object, in time order.
    struct Curve {
        std::string path;
        Property property = Property::Position;
        /// The blend shape a weight curve drives (its keys' first component, 0 … 100).
        int shape = 0;
        std::vector<Key> keys;

        /// The interpolated vector at `t`; the first or last key's outside them.
        math::Vec3 vectorAt(float t) const;
        /// The active flag of the last key at or before `t` (the first key's before it).
        bool activeAt(float t) const;

        static void describe(RecordBuilder<Curve>& t);
    };

    /// An operation called when the playhead passes `t`.
    struct Event {
        float t = 0.0f;
        std::string call;
        Args args;

        static void describe(RecordBuilder<Event>& t);
    };

    std::string name;
    /// Seconds of one pass.
    float length = 1.0f;
    /// The lengths a clip file may give, in seconds: a shorter loop would pass more often in a
    /// frame than float time can count, a longer one would stop advancing at float precision.
    static constexpr float minLength = 1e-3f;
    static constexpr float maxLength = 1e6f;
    WrapMode wrap = WrapMode::Once;
    std::vector<Curve> curves;
    /// In time order.
    std::vector<Event> events;

    static void describe(RecordBuilder<AnimationClip>& t);
};

template <>
struct EnumNames<AnimationClip::Property> {
    static constexpr auto names =
        std::to_array<std::string_view>({"position", "rotation", "scale", "active", "weight"});
};

} // namespace hari

#pragma once

#include "engine/core/RecordBuilder.h"

#include <string>
#include <vector>

namespace hari {

/// A value over one variable (time, an angle, ...) given by keys. Between two keys it is the
/// cubic Hermite blend of their values and tangents; before the first key and after the last it
/// keeps their values. Scene files write it as a list of keys:
/// [{"time": 0, "value": 1}, {"time": 90, "value": 0, "inTangent": 0, "outTangent": 0}],
/// tangents 0 (flat) when left out.
struct AnimationCurve {
    /// One key of the curve.
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        /// Slope with which the curve arrives at the key.
        float inTangent = 0.0f;
        /// Slope with which the curve leaves the key.
        float outTangent = 0.0f;

        bool operator==(const Key&) const = default;

        static void describe(RecordBuilder<Key>& t) {
            t.required("time", &Key::time)
                .required("value", &Key::value)
                .field("inTangent", &Key::inTangent)
                .field("outTangent", &Key::outTangent);
        }
    };

    /// In increasing time order.
    std::vector<Key> keys;

    /// The curve at `time`; 0 for a curve without keys.
    float evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

    static void describe(RecordBuilder<AnimationCurve>& t);
};

} // namespace hari

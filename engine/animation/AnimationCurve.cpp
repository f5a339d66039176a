/*
 * Evaluates a keyed curve as cubic Hermite segments and refuses keys whose times do not strictly
 * increase. That order lets evaluation find its segment by binary search and keeps the segment's
 * span above zero.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace hari {

namespace {

// Tangents are slopes over time, so they are scaled by the span to fit `t`, which runs from 0 to
// 1. Halfway between values 0 and 10 with flat tangents, both value weights are 0.5, giving 5.
float hermite(const AnimationCurve::Key& a, const AnimationCurve::Key& b, float time) {
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * span * b.inTangent;
}

// Why the keys are not in increasing time order; empty when they are.
std::string keyOrder(const AnimationCurve& curve) {
    // The negated comparison also refuses a NaN time.
    for (std::size_t i = 1; i < curve.keys.size(); ++i)
        if (!(curve.keys[i].time > curve.keys[i - 1].time))
            return "key " + std::to_string(i) + ": times must increase from key to key";
    return {};
}

} // namespace

float AnimationCurve::evaluate(float time) const {
    if (keys.empty())
        return 0.0f;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return hermite(*(next - 1), *next, time);
}

void AnimationCurve::describe(RecordBuilder<AnimationCurve>& t) {
    t.list("key", &AnimationCurve::keys).check("", keyOrder);
}

} // namespace hari

#include "engine/animation/AnimationCurve.h"

#include "engine/core/RecordReader.h"

#include <algorithm>

namespace hari {

namespace {

float hermite(const AnimationCurve::Key& a, const AnimationCurve::Key& b, float time) {
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * span * b.inTangent;
}

std::string readKey(const nlohmann::json& v, AnimationCurve::Key& out, LoadContext& context) {
    AnimationCurve::Key key;
    RecordReader record(v, context);
    record.required("time", key.time)
        .required("value", key.value)
        .optional("inTangent", key.inTangent)
        .optional("outTangent", key.outTangent);
    std::string error = record.finish();
    if (error.empty())
        out = key;
    return error;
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

std::string FieldCodec<AnimationCurve>::read(const nlohmann::json& v, AnimationCurve& out, LoadContext& context) {
    if (!v.is_array())
        return "expected an array of keys";
    AnimationCurve result;
    result.keys.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string error = readKey(v[i], result.keys[i], context);
        if (!error.empty())
            return "key " + std::to_string(i) + ": " + error;
        if (i > 0 && !(result.keys[i].time > result.keys[i - 1].time))
            return "key " + std::to_string(i) + ": times must increase from key to key";
    }
    out = std::move(result);
    return {};
}

nlohmann::json FieldCodec<AnimationCurve>::write(const AnimationCurve& v) {
    nlohmann::json keys = nlohmann::json::array();
    for (const AnimationCurve::Key& k : v.keys)
        keys.push_back(
            {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return keys;
}

} // namespace hari

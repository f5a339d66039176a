#include "engine/animation/AnimationClip.h"

#include "engine/core/RecordReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <variant>

namespace hari {

using nlohmann::json;

namespace {

using Property = AnimationClip::Property;

std::string readKey(const json& v, Property property, AnimationClip::Key& out, LoadContext& context) {
    RecordReader record(v, context);
    record.required("t", out.t);
    if (property == Property::Active)
        record.required("value", out.active);
    else
        record.required("value", out.value);
    if (out.t < 0.0f)
        record.fail("t", "must be 0 or more");
    return record.finish();
}

json writeKey(const AnimationClip::Key& key, Property property) {
    return {{"t", key.t},
            {"value", property == Property::Active ? json(key.active) : FieldCodec<math::Vec3>::write(key.value)}};
}

std::string readKeys(const json& v, AnimationClip::Curve& out, LoadContext& context) {
    if (!v.is_array() || v.empty())
        return "expected an array of at least one key";
    out.keys.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string error = readKey(v[i], out.property, out.keys[i], context);
        if (error.empty() && i > 0 && out.keys[i].t <= out.keys[i - 1].t)
            error = "t: keys must be in increasing time order";
        if (!error.empty())
            return "element " + std::to_string(i) + ": " + error;
    }
    return {};
}

bool readArg(const json& v, Arg& out) {
    if (v.is_boolean())
        out = v.get<bool>();
    else if (v.is_number_integer())
        out = v.get<int>();
    else if (v.is_number())
        out = v.get<float>();
    else if (v.is_string())
        out = v.get<std::string>();
    else
        return v.is_null();
    return true;
}

json writeArg(const Arg& arg) {
    return std::visit(
        [](const auto& a) -> json {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, std::monostate> || std::is_same_v<A, Ref<GameObject>>)
                return nullptr;
            else
                return a;
        },
        arg);
}

} // namespace

math::Vec3 AnimationClip::Curve::vectorAt(float t) const {
    if (keys.empty())
        return math::Vec3(0.0f);
    if (t <= keys.front().t)
        return keys.front().value;
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.t; });
    if (after == keys.end())
        return keys.back().value;
    const Key& before = *(after - 1);
    const float f = (t - before.t) / (after->t - before.t);
    return before.value + (after->value - before.value) * f;
}

bool AnimationClip::Curve::activeAt(float t) const {
    if (keys.empty())
        return true;
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.t; });
    return after == keys.begin() ? keys.front().active : (after - 1)->active;
}

std::string FieldCodec<AnimationClip::Curve>::read(const json& v, AnimationClip::Curve& out, LoadContext& context) {
    AnimationClip::Curve result;
    RecordReader record(v, context);
    record.optional("path", result.path).required("property", result.property);
    if (!record.has("keys"))
        record.fail("keys", "missing");
    else if (record.ok())
        record.fail("keys", readKeys(v["keys"], result, context));
    std::string error = record.finish();
    if (error.empty())
        out = std::move(result);
    return error;
}

json FieldCodec<AnimationClip::Curve>::write(const AnimationClip::Curve& v) {
    json keys = json::array();
    for (const AnimationClip::Key& key : v.keys)
        keys.push_back(writeKey(key, v.property));
    return {{"path", v.path}, {"property", FieldCodec<Property>::write(v.property)}, {"keys", std::move(keys)}};
}

std::string FieldCodec<AnimationClip::Event>::read(const json& v, AnimationClip::Event& out, LoadContext& context) {
    AnimationClip::Event result;
    RecordReader record(v, context);
    record.required("t", result.t).required("call", result.call);
    if (record.has("arg") && !readArg(v["arg"], result.arg))
        record.fail("arg", "expected a number, true or false, or a string");
    if (result.t < 0.0f)
        record.fail("t", "must be 0 or more");
    if (record.ok() && result.call.empty())
        record.fail("call", "must name an operation");
    std::string error = record.finish();
    if (error.empty())
        out = std::move(result);
    return error;
}

json FieldCodec<AnimationClip::Event>::write(const AnimationClip::Event& v) {
    json out = {{"t", v.t}, {"call", v.call}};
    if (!std::holds_alternative<std::monostate>(v.arg))
        out["arg"] = writeArg(v.arg);
    return out;
}

std::string FieldCodec<AnimationClip>::read(const json& v, AnimationClip& out, LoadContext& context) {
    AnimationClip result;
    RecordReader record(v, context);
    record.required("name", result.name)
        .optional("length", result.length)
        .optional("wrap", result.wrap)
        .optional("curves", result.curves)
        .optional("events", result.events);
    if (result.name.empty())
        record.fail("name", "must not be empty");
    if (!(result.length >= AnimationClip::minLength && result.length <= AnimationClip::maxLength))
        record.fail("length", fmt::format("must be from {:g} to {:g} seconds", AnimationClip::minLength,
                                          AnimationClip::maxLength));
    for (std::size_t i = 0; i < result.events.size(); ++i)
        if (result.events[i].t > result.length)
            record.fail("events", "element " + std::to_string(i) + ": t is past the clip's length");
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.t < b.t; });
    std::string error = record.finish();
    if (error.empty())
        out = std::move(result);
    return error;
}

json FieldCodec<AnimationClip>::write(const AnimationClip& v) {
    return {{"name", v.name},
            {"length", v.length},
            {"wrap", FieldCodec<WrapMode>::write(v.wrap)},
            {"curves", FieldCodec<std::vector<AnimationClip::Curve>>::write(v.curves)},
            {"events", FieldCodec<std::vector<AnimationClip::Event>>::write(v.events)}};
}

} // namespace hari

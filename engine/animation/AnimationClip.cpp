/*
 * Reads, checks and writes animation clips, and samples their curves. The describe() functions
 * bind each record's fields to readers, writers and checks; a reader or check returns an error
 * text, and an empty text means success. Reading establishes the order that sampling relies on:
 * keys strictly increasing in time, events sorted. The samplers search the keys by bisection and
 * do not check that order again.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/ArgCodec.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <type_traits>

namespace hari {

using nlohmann::json;

namespace {

using Property = AnimationClip::Property;

// A key as files write it: the value is a vector for the transform properties and true or
// false for the active flag.
template <typename V>
struct FileKey {
    float t = 0.0f;
    V value{};

    static void describe(RecordBuilder<FileKey>& r) {
        r.required("t", &FileKey::t).required("value", &FileKey::value).check("t", [](const FileKey& k) {
            return k.t >= 0.0f ? "" : "must be 0 or more";
        });
    }
};

// Reads into a temporary list and replaces `out` after the checks pass, so a failed read leaves
// the old keys alone. Equal times are refused as well as falling ones: times 0, 1, 1 fail at
// element 2. That keeps the time difference vectorAt() divides by above zero.
template <typename V>
std::string readKeysAs(const json& v, std::vector<AnimationClip::Key>& out, LoadContext& context) {
    std::vector<FileKey<V>> read;
    if (std::string error = FieldCodec<std::vector<FileKey<V>>>::read(v, read, context); !error.empty())
        return error;
    for (std::size_t i = 1; i < read.size(); ++i)
        if (read[i].t <= read[i - 1].t)
            return "element " + std::to_string(i) + ": t: keys must be in increasing time order";
    out.clear();
    for (const FileKey<V>& key : read) {
        AnimationClip::Key& k = out.emplace_back();
        k.t = key.t;
        // The branch must be chosen at compile time, since a bool does not fit `value` nor a
        // vector `active`.
        if constexpr (std::is_same_v<V, bool>)
            k.active = key.value;
        else
            k.value = key.value;
    }
    return {};
}

// The property decides how a key's value is read, so it must already be set in `out` when this
// runs; describe() therefore names "property" before "keys". A weight curve reads vectors too.
std::string readKeys(const json* v, AnimationClip::Curve& out, LoadContext& context) {
    if (!v)
        return "missing";
    if (!v->is_array() || v->empty())
        return "expected an array of at least one key";
    return out.property == Property::Active ? readKeysAs<bool>(*v, out.keys, context)
                                            : readKeysAs<math::Vec3>(*v, out.keys, context);
}

std::optional<json> writeKeys(const AnimationClip::Curve& curve) {
    json keys = json::array();
    for (const AnimationClip::Key& key : curve.keys)
        keys.push_back({{"t", key.t},
                        {"value", curve.property == Property::Active ? json(key.active)
                                                                     : FieldCodec<math::Vec3>::write(key.value)}});
    return keys;
}

std::string readEventArgs(const json* v, AnimationClip::Event& out, LoadContext&) {
    return v ? readArgs(*v, out.args) : std::string();
}

// An event without arguments yields no value at all, not an empty list.
std::optional<json> writeEventArgs(const AnimationClip::Event& event) {
    return event.args.empty() ? std::nullopt : std::optional<json>(writeArgs(event.args));
}

// Events are kept in time order, whatever order the file lists them in.
std::string readEvents(const json* v, AnimationClip& out, LoadContext& context) {
    if (!v)
        return {};
    if (std::string error = FieldCodec<std::vector<AnimationClip::Event>>::read(*v, out.events, context);
        !error.empty())
        return error;
    // Stable, so events at the same time keep the order the file gives them.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.t < b.t; });
    return {};
}

std::string eventsWithinLength(const AnimationClip& clip) {
    // An event exactly at the end is allowed: with length 1, t = 1 passes and t = 1.1 does not.
    for (std::size_t i = 0; i < clip.events.size(); ++i)
        if (clip.events[i].t > clip.length)
            return "element " + std::to_string(i) + ": t is past the clip's length";
    return {};
}

} // namespace

// Finds the first key later than `t` and blends from the one before it. With keys 0 at t = 0 and
// 90 at t = 2, t = 0.5 gives f = 0.25 and the result 22.5. The early return for times up to the
// first key guarantees that a key before `after` exists.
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
    // The search finds the first key strictly later than `t`, so a key takes effect at its own
    // time: with true at 0 and false at 1, t = 0.99 gives true and t = 1 gives false.
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.t; });
    return after == keys.begin() ? keys.front().active : (after - 1)->active;
}

void AnimationClip::Curve::describe(RecordBuilder<Curve>& t) {
    t.field("path", &Curve::path)
        .required("property", &Curve::property)
        .field("shape", &Curve::shape)
        .field("keys", &Curve::keys, readKeys, writeKeys);
}

void AnimationClip::Event::describe(RecordBuilder<Event>& t) {
    t.required("t", &Event::t)
        .required("call", &Event::call)
        .field("arg", &Event::args, readEventArgs, writeEventArgs)
        .check("t", [](const Event& e) { return e.t >= 0.0f ? "" : "must be 0 or more"; })
        .check("call", [](const Event& e) { return e.call.empty() ? "must name an operation" : ""; });
}

void AnimationClip::describe(RecordBuilder<AnimationClip>& t) {
    t.required("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("wrap", &AnimationClip::wrap)
        .field("curves", &AnimationClip::curves)
        .field("events", &AnimationClip::events, readEvents)
        .check("name", [](const AnimationClip& c) { return c.name.empty() ? "must not be empty" : ""; })
        .check("length",
               [](const AnimationClip& c) {
                   // A loop of a length below float precision would never wrap; one beyond it is a typo.
                   return c.length >= minLength && c.length <= maxLength
                              ? std::string()
                              : fmt::format("must be from {:g} to {:g} seconds", minLength, maxLength);
               })
        .check("events", eventsWithinLength);
}

} // namespace hari

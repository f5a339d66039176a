/*
 * Defines how transitions and their conditions are laid out as JSON records. Most fields map
 * straight to a key, but a condition's comparison and the exit time need their own readers and
 * writers, because which key is present, or whether it is there at all, carries meaning.
 */
#include "engine/animation/AnimatorTransition.h"

#include <array>
#include <utility>

namespace hari {

namespace {

using Test = AnimatorTransition::Condition::Test;

// Reader and writer share this table, so a comparison has the same key both ways.
constexpr auto comparisons = std::to_array<std::pair<const char*, Test>>(
    {{"greater", Test::Greater}, {"less", Test::Less}, {"equals", Test::Equals}, {"notEqual", Test::NotEqual}});

// Reads the one comparison key a condition may carry; none leaves it a trigger test.
std::string readTest(const nlohmann::json& v, AnimatorTransition::Condition& out, LoadContext&) {
    std::string first;
    // `first` remembers the key already accepted, so a second one is refused: {"greater": 1,
    // "less": 5} fails at "less", naming "greater".
    auto take = [&](const std::string& key, Test test, bool valid, const char* expected) -> std::string {
        if (!first.empty())
            return key + ": cannot go with \"" + first + "\": a condition makes one comparison";
        if (!valid)
            return key + ": " + expected;
        first = key;
        out.test = test;
        return {};
    };
    if (v.contains("is")) {
        // The type is settled first, as get<bool>() throws on anything but a boolean; the && below
        // skips it then.
        const bool valid = v["is"].is_boolean();
        if (std::string error = take("is", valid && v["is"].get<bool>() ? Test::IsTrue : Test::IsFalse, valid,
                                     "expected true or false");
            !error.empty())
            return error;
    }
    for (const auto& [key, test] : comparisons) {
        if (!v.contains(key))
            continue;
        if (std::string error = take(key, test, v[key].is_number(), "expected a number"); !error.empty())
            return error;
        // Reached only once take() has accepted the key as a number.
        out.value = v[key].get<double>();
    }
    return {};
}

// A trigger test matches neither branch and writes no key, which readTest turns back into a
// trigger test.
void writeTest(const AnimatorTransition::Condition& v, nlohmann::json& out) {
    if (v.test == Test::IsTrue || v.test == Test::IsFalse)
        out["is"] = v.test == Test::IsTrue;
    for (const auto& [key, test] : comparisons)
        if (v.test == test)
            out[key] = v.value;
}

// A transition without an exit time leaves the key out; one given must not be negative.
std::string readExitTime(const nlohmann::json* v, AnimatorTransition& out, LoadContext& context) {
    // Leaving early keeps the default of -1, which the range check below would refuse.
    if (!v)
        return {};
    if (std::string error = FieldCodec<float>::read(*v, out.exitTime, context); !error.empty())
        return error;
    return out.exitTime < 0.0f ? "must be 0 or more" : "";
}

std::optional<nlohmann::json> writeExitTime(const AnimatorTransition& v) {
    return v.hasExitTime() ? std::optional<nlohmann::json>(v.exitTime) : std::nullopt;
}

} // namespace

// The five comparison keys form one part because they all set `test`, and readTest must see them
// together to refuse a pair.
void AnimatorTransition::Condition::describe(RecordBuilder<Condition>& t) {
    t.shorthand(&Condition::parameter)
        .required("parameter", &Condition::parameter)
        .part({"is", "greater", "less", "equals", "notEqual"}, readTest, writeTest)
        .check("parameter", [](const Condition& c) { return c.parameter.empty() ? "must not be empty" : ""; });
}

// In memory a negative exit time means none, so the custom pair drops the key on writing and
// refuses an explicit -1 on reading.
void AnimatorTransition::describe(RecordBuilder<AnimatorTransition>& t) {
    t.required("from", &AnimatorTransition::from)
        .required("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("exitTime", &AnimatorTransition::exitTime, readExitTime, writeExitTime)
        .field("duration", &AnimatorTransition::duration)
        .check("duration", [](const AnimatorTransition& a) { return a.duration >= 0.0f ? "" : "must be 0 or more"; });
}

} // namespace hari

#include "engine/animation/AnimatorTransition.h"

#include "engine/core/RecordReader.h"

#include <array>
#include <utility>

namespace hari {

namespace {

using Test = AnimatorTransition::Condition::Test;

constexpr std::array<std::pair<const char*, Test>, 4> comparisons{
    {{"greater", Test::Greater}, {"less", Test::Less}, {"equals", Test::Equals}, {"notEqual", Test::NotEqual}}};

// Reads the one comparison key a condition may carry; none leaves it a trigger test.
void readTest(RecordReader& record, const nlohmann::json& v, AnimatorTransition::Condition& out) {
    std::string first;
    auto take = [&](const char* key, Test test, bool valid, const char* expected) {
        if (!first.empty())
            record.fail(key, "cannot go with \"" + first + "\": a condition makes one comparison");
        else if (!valid)
            record.fail(key, expected);
        first = key;
        out.test = test;
    };
    if (record.has("is")) {
        const bool valid = v["is"].is_boolean();
        take("is", valid && v["is"].get<bool>() ? Test::IsTrue : Test::IsFalse, valid, "expected true or false");
    }
    for (const auto& [key, test] : comparisons) {
        if (!record.has(key))
            continue;
        const bool valid = v[key].is_number();
        take(key, test, valid, "expected a number");
        out.value = valid ? v[key].get<double>() : 0.0;
    }
}

} // namespace

std::string FieldCodec<AnimatorTransition::Condition>::read(const nlohmann::json& v, AnimatorTransition::Condition& out,
                                                            LoadContext& context) {
    AnimatorTransition::Condition result;
    if (v.is_string()) {
        result.parameter = v.get<std::string>();
    } else {
        RecordReader record(v, context);
        record.required("parameter", result.parameter);
        if (v.is_object())
            readTest(record, v, result);
        if (std::string error = record.finish(); !error.empty())
            return error;
    }
    if (result.parameter.empty())
        return "parameter: must not be empty";
    out = std::move(result);
    return {};
}

nlohmann::json FieldCodec<AnimatorTransition::Condition>::write(const AnimatorTransition::Condition& v) {
    nlohmann::json out = {{"parameter", v.parameter}};
    if (v.test == Test::IsTrue || v.test == Test::IsFalse)
        out["is"] = v.test == Test::IsTrue;
    for (const auto& [key, test] : comparisons)
        if (v.test == test)
            out[key] = v.value;
    return out;
}

std::string FieldCodec<AnimatorTransition>::read(const nlohmann::json& v, AnimatorTransition& out,
                                                 LoadContext& context) {
    AnimatorTransition result;
    RecordReader record(v, context);
    record.required("from", result.from)
        .required("to", result.to)
        .optional("conditions", result.conditions)
        .optional("exitTime", result.exitTime)
        .optional("duration", result.duration);
    if (record.has("exitTime") && result.exitTime < 0.0f)
        record.fail("exitTime", "must be 0 or more");
    if (result.duration < 0.0f)
        record.fail("duration", "must be 0 or more");
    std::string error = record.finish();
    if (error.empty())
        out = std::move(result);
    return error;
}

nlohmann::json FieldCodec<AnimatorTransition>::write(const AnimatorTransition& v) {
    nlohmann::json out = {{"from", v.from},
                          {"to", v.to},
                          {"conditions", FieldCodec<std::vector<AnimatorTransition::Condition>>::write(v.conditions)},
                          {"duration", v.duration}};
    if (v.hasExitTime())
        out["exitTime"] = v.exitTime;
    return out;
}

} // namespace hari

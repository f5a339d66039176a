/*
 * Turns a parameter into a JSON object of name and kind and back, with an empty name reported as a
 * fault.
 */
#include "engine/animation/AnimatorParameter.h"

#include "engine/core/RecordReader.h"

namespace hari {

std::string FieldCodec<AnimatorParameter>::read(const nlohmann::json& v, AnimatorParameter& out, LoadContext& context) {
    AnimatorParameter result;
    RecordReader record(v, context);
    record.required("name", result.name).required("kind", result.kind);
    if (result.name.empty())
        record.fail("name", "must not be empty");
    std::string error = record.finish();
    // Assigned only when there is no error, so a failed read leaves the caller's value alone.
    if (error.empty())
        out = std::move(result);
    return error;
}

nlohmann::json FieldCodec<AnimatorParameter>::write(const AnimatorParameter& v) {
    return {{"name", v.name}, {"kind", FieldCodec<AnimatorParameterKind>::write(v.kind)}};
}

} // namespace hari

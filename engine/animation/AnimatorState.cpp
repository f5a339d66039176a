/*
 * Reads and writes an animator state as JSON, reporting an empty name, a length that is not
 * positive or a negative layer.
 */
#include "engine/animation/AnimatorState.h"

#include "engine/core/RecordReader.h"

namespace hari {

std::string FieldCodec<AnimatorState>::read(const nlohmann::json& v, AnimatorState& out, LoadContext& context) {
    AnimatorState result;
    RecordReader record(v, context);
    record.required("name", result.name)
        .optional("length", result.length)
        .optional("loop", result.loop)
        .optional("layer", result.layer);
    if (result.name.empty())
        record.fail("name", "must not be empty");
    // Zero is refused too, since time spent in the state is measured in passes of this length.
    if (result.length <= 0.0f)
        record.fail("length", "must be positive");
    if (result.layer < 0)
        record.fail("layer", "must be 0 or more");
    std::string error = record.finish();
    // A failed read leaves `out` as it was.
    if (error.empty())
        out = std::move(result);
    return error;
}

nlohmann::json FieldCodec<AnimatorState>::write(const AnimatorState& v) {
    return {{"name", v.name}, {"length", v.length}, {"loop", v.loop}, {"layer", v.layer}};
}

} // namespace hari

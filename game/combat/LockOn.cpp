/*
 * Loads, saves and clones the lock-on settings together with the enemies found. Unlike the motor's
 * records, the search results here are ordinary optional keys, so a record can set them and a
 * clone receives them.
 */
#include "game/combat/LockOn.h"

#include "engine/core/RecordReader.h"

namespace hari {

std::string FieldCodec<combat::LockOn>::read(const nlohmann::json& v, combat::LockOn& out, LoadContext& context) {
    combat::LockOn result;
    RecordReader record(v, context);
    record.optional("enable", result.enable)
        .optional("radius", result.radius)
        .optional("lockOnRange", result.lockOnRange)
        .optional("lockTarget", result.lockTarget)
        .optional("target", result.target);
    if (result.radius < 0.0f)
        record.fail("radius", "must be 0 or more");
    std::string error = record.finish();
    // A negative radius or another fault leaves out unchanged.
    if (error.empty())
        out = std::move(result);
    return error;
}

nlohmann::json FieldCodec<combat::LockOn>::write(const combat::LockOn& v) {
    return {{"enable", v.enable},
            {"radius", v.radius},
            {"lockOnRange", v.lockOnRange},
            {"lockTarget", FieldCodec<Ref<GameObject>>::write(v.lockTarget)},
            {"target", FieldCodec<Ref<GameObject>>::write(v.target)}};
}

void FieldCodec<combat::LockOn>::copy(const combat::LockOn& from, combat::LockOn& to, const CloneMap& clones) {
    // The plain assignment must come first: it also copies both references as they stand, and
    // would overwrite what copyField makes of them with the clone map.
    to = from;
    copyField(from.lockTarget, to.lockTarget, clones);
    copyField(from.target, to.target, clones);
}

} // namespace hari

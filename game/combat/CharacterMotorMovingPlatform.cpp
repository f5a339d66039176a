/*
 * Loads, saves and clones how a character motor rides platforms. Only the enabled switch and the
 * transfer mode are settings; the platform references, foot points, rotations, matrix and velocity
 * describe the ride in progress. write outputs both groups, while read and copy take the settings
 * and leave the ride at its defaults.
 */
#include "game/combat/CharacterMotorMovingPlatform.h"

#include "engine/core/RecordReader.h"
#include "game/combat/RunTimeKeys.h"

namespace hari {

namespace {

using combat::CharacterMotorMovingPlatform;

// Builds an array of four columns, not rows, since indexing a glm matrix yields a column. For a
// platform's local-to-world matrix the translation is therefore in the last entry.
nlohmann::json writeMatrix(const glm::mat4& m) {
    nlohmann::json columns = nlohmann::json::array();
    for (int i = 0; i < 4; ++i)
        columns.push_back(FieldCodec<math::Vec4>::write(m[i]));
    return columns;
}

} // namespace

std::string FieldCodec<CharacterMotorMovingPlatform>::read(const nlohmann::json& v, CharacterMotorMovingPlatform& out,
                                                           LoadContext& context) {
    CharacterMotorMovingPlatform result;
    RecordReader record(v, context);
    record.optional("enabled", result.enabled).optional("movementTransfer", result.movementTransfer);
    // The list matches the ride state that write adds below, and has to grow with it.
    combat::refuseRunTimeKeys(record, {"hitPlatform", "activePlatform", "activeLocalPoint", "activeGlobalPoint",
                                       "activeLocalRotation", "activeGlobalRotation", "lastMatrix", "platformVelocity",
                                       "newPlatform"});
    std::string error = record.finish();
    // A fault anywhere in the record keeps the old value whole; settings are never half applied.
    if (error.empty())
        out = std::move(result);
    return error;
}

nlohmann::json FieldCodec<CharacterMotorMovingPlatform>::write(const CharacterMotorMovingPlatform& v) {
    using Vec = FieldCodec<math::Vec3>;
    using Rotation = FieldCodec<math::Quat>;
    using Object = FieldCodec<Ref<GameObject>>;
    // Enum, vectors, rotations and references go through their own codecs, while the plain bools
    // convert directly.
    return {{"enabled", v.enabled},
            {"movementTransfer", FieldCodec<combat::MovementTransferOnJump>::write(v.movementTransfer)},
            {"hitPlatform", Object::write(v.hitPlatform)},
            {"activePlatform", Object::write(v.activePlatform)},
            {"activeLocalPoint", Vec::write(v.activeLocalPoint)},
            {"activeGlobalPoint", Vec::write(v.activeGlobalPoint)},
            {"activeLocalRotation", Rotation::write(v.activeLocalRotation)},
            {"activeGlobalRotation", Rotation::write(v.activeGlobalRotation)},
            {"lastMatrix", writeMatrix(v.lastMatrix)},
            {"platformVelocity", Vec::write(v.platformVelocity)},
            {"newPlatform", v.newPlatform}};
}

void FieldCodec<CharacterMotorMovingPlatform>::copy(const CharacterMotorMovingPlatform& from,
                                                    CharacterMotorMovingPlatform& to, const CloneMap&) {
    // Both platform references become empty, so the clone rides nothing at first and the clone map
    // is not needed. Resetting first means from must not be the same object as to.
    to = CharacterMotorMovingPlatform();
    to.enabled = from.enabled;
    to.movementTransfer = from.movementTransfer;
}

} // namespace hari

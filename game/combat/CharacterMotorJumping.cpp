/*
 * Converts the jump settings between JSON and the struct, and duplicates them for clones. read
 * fills a local record and hands it over only when no fault was found, so a failed load leaves the
 * caller's value untouched. write adds the state of the current jump to the settings, whereas copy
 * carries the settings alone.
 */
#include "game/combat/CharacterMotorJumping.h"

#include "engine/core/RecordReader.h"
#include "game/combat/RunTimeKeys.h"

namespace hari {

using combat::CharacterMotorJumping;

std::string FieldCodec<CharacterMotorJumping>::read(const nlohmann::json& v, CharacterMotorJumping& out,
                                                    LoadContext& context) {
    CharacterMotorJumping result;
    RecordReader record(v, context);
    record.optional("enabled", result.enabled)
        .optional("baseHeight", result.baseHeight)
        .optional("extraHeight", result.extraHeight)
        .optional("perpAmount", result.perpAmount)
        .optional("steepPerpAmount", result.steepPerpAmount);
    // These are the keys write emits beyond the settings, so a new state member belongs in both
    // lists.
    combat::refuseRunTimeKeys(record,
                              {"jumping", "holdingJumpButton", "lastStartTime", "lastButtonDownTime", "jumpDir"});
    if (result.baseHeight < 0.0f)
        record.fail("baseHeight", "must be 0 or more");
    std::string error = record.finish();
    // Success also puts the jump state in out back to its defaults, because the whole struct is
    // assigned.
    if (error.empty())
        out = result;
    return error;
}

nlohmann::json FieldCodec<CharacterMotorJumping>::write(const CharacterMotorJumping& v) {
    return {{"enabled", v.enabled},
            {"baseHeight", v.baseHeight},
            {"extraHeight", v.extraHeight},
            {"perpAmount", v.perpAmount},
            {"steepPerpAmount", v.steepPerpAmount},
            {"jumping", v.jumping},
            {"holdingJumpButton", v.holdingJumpButton},
            {"lastStartTime", v.lastStartTime},
            {"lastButtonDownTime", v.lastButtonDownTime},
            {"jumpDir", FieldCodec<math::Vec3>::write(v.jumpDir)}};
}

void FieldCodec<CharacterMotorJumping>::copy(const CharacterMotorJumping& from, CharacterMotorJumping& to,
                                             const CloneMap&) {
    // The clone starts on the ground with the button up (-100). from and to must be distinct
    // objects, or the settings are reset before they are read.
    to = CharacterMotorJumping();
    to.enabled = from.enabled;
    to.baseHeight = from.baseHeight;
    to.extraHeight = from.extraHeight;
    to.perpAmount = from.perpAmount;
    to.steepPerpAmount = from.steepPerpAmount;
}

} // namespace hari

/*
 * Loads, saves and clones the speeds, accelerations and gravity of a character motor. Loading goes
 * through a local struct whose values are checked before it replaces the caller's, so a rejected
 * record changes nothing. Saving writes the settings together with the results of the last move,
 * and cloning keeps the settings but starts the motion afresh.
 */
#include "game/combat/CharacterMotorMovement.h"

#include "engine/core/RecordReader.h"
#include "game/combat/RunTimeKeys.h"

namespace hari {

namespace {

using combat::CharacterMotorMovement;

// The speed in a direction divides by these.
std::string positiveSpeed(float speed) { return speed > 0.0f ? "" : "must be above 0"; }
// Zero passes here but fails positiveSpeed. A NaN fails both, since its comparisons are false.
std::string notNegative(float value) { return value >= 0.0f ? "" : "must be 0 or more"; }

} // namespace

std::string FieldCodec<CharacterMotorMovement>::read(const nlohmann::json& v, CharacterMotorMovement& out,
                                                     LoadContext& context) {
    CharacterMotorMovement result;
    RecordReader record(v, context);
    // A key left out keeps the member's default: {"maxForwardSpeed": 10} alone still gives 6
    // sideways and backwards.
    record.optional("maxForwardSpeed", result.maxForwardSpeed)
        .optional("maxSidewaysSpeed", result.maxSidewaysSpeed)
        .optional("maxBackwardsSpeed", result.maxBackwardsSpeed)
        .optional("slopeSpeedMultiplier", result.slopeSpeedMultiplier)
        .optional("maxGroundAcceleration", result.maxGroundAcceleration)
        .optional("maxAirAcceleration", result.maxAirAcceleration)
        .optional("gravity", result.gravity)
        .optional("maxFallSpeed", result.maxFallSpeed);
    combat::refuseRunTimeKeys(record, {"collisionFlags", "velocity", "frameVelocity", "hitPoint", "lastHitPoint"});
    // These calls run on every read, with an empty text when the value is valid. They look at the
    // final values, so defaults are checked as well as loaded numbers; gravity and maxFallSpeed
    // are taken as given.
    record.fail("maxForwardSpeed", positiveSpeed(result.maxForwardSpeed));
    record.fail("maxSidewaysSpeed", positiveSpeed(result.maxSidewaysSpeed));
    record.fail("maxBackwardsSpeed", positiveSpeed(result.maxBackwardsSpeed));
    record.fail("maxGroundAcceleration", notNegative(result.maxGroundAcceleration));
    record.fail("maxAirAcceleration", notNegative(result.maxAirAcceleration));
    // finish has to follow the checks, because its text decides whether the result is accepted.
    std::string error = record.finish();
    if (error.empty())
        out = std::move(result);
    return error;
}

nlohmann::json FieldCodec<CharacterMotorMovement>::write(const CharacterMotorMovement& v) {
    using Vec = FieldCodec<math::Vec3>;
    return {{"maxForwardSpeed", v.maxForwardSpeed},
            {"maxSidewaysSpeed", v.maxSidewaysSpeed},
            {"maxBackwardsSpeed", v.maxBackwardsSpeed},
            {"slopeSpeedMultiplier", FieldCodec<AnimationCurve>::write(v.slopeSpeedMultiplier)},
            {"maxGroundAcceleration", v.maxGroundAcceleration},
            {"maxAirAcceleration", v.maxAirAcceleration},
            {"gravity", v.gravity},
            {"maxFallSpeed", v.maxFallSpeed},
            {"collisionFlags", v.collisionFlags},
            {"velocity", Vec::write(v.velocity)},
            {"frameVelocity", Vec::write(v.frameVelocity)},
            {"hitPoint", Vec::write(v.hitPoint)},
            {"lastHitPoint", Vec::write(v.lastHitPoint)}};
}

void FieldCodec<CharacterMotorMovement>::copy(const CharacterMotorMovement& from, CharacterMotorMovement& to,
                                              const CloneMap&) {
    // Collision flags and velocities return to zero and lastHitPoint to its infinite x, so the
    // clone does not inherit contacts it never made.
    to = CharacterMotorMovement();
    // Settings are copied one by one: a new one missing from this list would take its default in
    // clones.
    to.maxForwardSpeed = from.maxForwardSpeed;
    to.maxSidewaysSpeed = from.maxSidewaysSpeed;
    to.maxBackwardsSpeed = from.maxBackwardsSpeed;
    to.slopeSpeedMultiplier = from.slopeSpeedMultiplier;
    to.maxGroundAcceleration = from.maxGroundAcceleration;
    to.maxAirAcceleration = from.maxAirAcceleration;
    to.gravity = from.gravity;
    to.maxFallSpeed = from.maxFallSpeed;
}

} // namespace hari

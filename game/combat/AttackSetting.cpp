/*
 * Converts attack settings to and from JSON and copies them between objects. Reading fills a
 * temporary record and hands it over only when no error was reported, so a rejected record leaves
 * the destination as it was. Writing uses the same six keys that reading accepts, so the two must
 * change together.
 */
#include "game/combat/AttackSetting.h"

#include "engine/core/RecordReader.h"

namespace hari {

namespace {

// An empty text means accepted. The comparison also turns down NaN, which is never 0 or more.
std::string notNegative(float seconds) { return seconds >= 0.0f ? "" : "must be 0 or more"; }

} // namespace

std::string FieldCodec<combat::AttackSetting>::read(const nlohmann::json& v, combat::AttackSetting& out,
                                                     LoadContext& context) {
    // Starts from the struct's defaults, such as a maxCombo of 5, rather than from what `out`
    // held.
    combat::AttackSetting result;
    RecordReader record(v, context);
    record.optional("attackPrefab", result.attackPrefab)
        .optional("attackPoint", result.attackPoint)
        .optional("preAttackDelay", result.preAttackDelay)
        .optional("attackDelay", result.attackDelay)
        .optional("lastComboDelay", result.lastComboDelay)
        .optional("maxCombo", result.maxCombo);
    record.fail("preAttackDelay", notNegative(result.preAttackDelay));
    record.fail("attackDelay", notNegative(result.attackDelay));
    record.fail("lastComboDelay", notNegative(result.lastComboDelay));
    if (result.maxCombo < 1)
        record.fail("maxCombo", "must be at least 1");
    std::string error = record.finish();
    if (error.empty())
        out = std::move(result);
    return error;
}

nlohmann::json FieldCodec<combat::AttackSetting>::write(const combat::AttackSetting& v) {
    return {{"attackPrefab", FieldCodec<Ref<GameObject>>::write(v.attackPrefab)},
            {"attackPoint", FieldCodec<Ref<GameObject>>::write(v.attackPoint)},
            {"preAttackDelay", v.preAttackDelay},
            {"attackDelay", v.attackDelay},
            {"lastComboDelay", v.lastComboDelay},
            {"maxCombo", v.maxCombo}};
}

void FieldCodec<combat::AttackSetting>::copy(const combat::AttackSetting& from, combat::AttackSetting& to,
                                             const CloneMap& clones) {
    // Plain assignment leaves both references on the source's objects, so they are copied again
    // with the clone map.
    to = from;
    copyField(from.attackPrefab, to.attackPrefab, clones);
    copyField(from.attackPoint, to.attackPoint, clones);
}

} // namespace hari

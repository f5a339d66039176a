/*
 * Loads and saves the settings for sliding down steep ground. The struct holds no run-time state,
 * so write emits exactly the keys that read accepts, and a saved record can be loaded again.
 */
#include "game/combat/CharacterMotorSliding.h"

#include "engine/core/RecordReader.h"

namespace hari {

using combat::CharacterMotorSliding;

std::string FieldCodec<CharacterMotorSliding>::read(const nlohmann::json& v, CharacterMotorSliding& out,
                                                    LoadContext& context) {
    CharacterMotorSliding result;
    RecordReader record(v, context);
    // No range is checked here: a negative speed or weight is passed on as written.
    record.optional("enabled", result.enabled)
        .optional("slidingSpeed", result.slidingSpeed)
        .optional("sidewaysControl", result.sidewaysControl)
        .optional("speedControl", result.speedControl);
    std::string error = record.finish();
    // out is assigned only after a faultless read, and keeps its former settings otherwise.
    if (error.empty())
        out = result;
    return error;
}

nlohmann::json FieldCodec<CharacterMotorSliding>::write(const CharacterMotorSliding& v) {
    return {{"enabled", v.enabled},
            {"slidingSpeed", v.slidingSpeed},
            {"sidewaysControl", v.sidewaysControl},
            {"speedControl", v.speedControl}};
}

} // namespace hari

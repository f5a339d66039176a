/*
 * Converts a level entry to and from JSON, with the same six keys in both directions; a key
 * renamed on one side only would no longer survive a round trip. Reading goes into a local record
 * whose members start at their defaults.
 */
#include "kits/menu/LevelItemsConfiguration.h"

#include "engine/core/RecordReader.h"

namespace hari {

std::string FieldCodec<kits::LevelItemsConfiguration>::read(const nlohmann::json& v,
                                                            kits::LevelItemsConfiguration& out, LoadContext& context) {
    kits::LevelItemsConfiguration result;
    RecordReader record(v, context);
    record.optional("levelName", result.levelName)
        .optional("hasSubLevel", result.hasSubLevel)
        .optional("subLevelName", result.subLevelName)
        .optional("isLocked", result.isLocked)
        .optional("levelToLoad", result.levelToLoad)
        .optional("levelImage", result.levelImage);
    std::string error = record.finish();
    // The result is handed over only without an error, so a failed read leaves the caller's record
    // as it was.
    if (error.empty())
        out = std::move(result);
    return error;
}

nlohmann::json FieldCodec<kits::LevelItemsConfiguration>::write(const kits::LevelItemsConfiguration& v) {
    return {{"levelName", v.levelName},
            {"hasSubLevel", v.hasSubLevel},
            {"subLevelName", v.subLevelName},
            {"isLocked", v.isLocked},
            {"levelToLoad", v.levelToLoad},
            {"levelImage", FieldCodec<AssetName<AssetKind::Sprite>>::write(v.levelImage)}};
}

} // namespace hari

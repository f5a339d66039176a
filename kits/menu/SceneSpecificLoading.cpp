/*
 * Reads and writes the pairing of a target scene with its loading picture. Neither field has to be
 * present, and the caller's entry is replaced only when the record finishes without an error, so a
 * failed read leaves it untouched.
 */
#include "kits/menu/SceneSpecificLoading.h"

#include "engine/core/RecordReader.h"

namespace hari {

std::string FieldCodec<kits::SceneSpecificLoading>::read(const nlohmann::json& v, kits::SceneSpecificLoading& out,
                                                         LoadContext& context) {
    kits::SceneSpecificLoading result;
    RecordReader record(v, context);
    record.optional("sceneName", result.sceneName).optional("loadingImage", result.loadingImage);
    std::string error = record.finish();
    if (error.empty())
        out = std::move(result);
    return error;
}

nlohmann::json FieldCodec<kits::SceneSpecificLoading>::write(const kits::SceneSpecificLoading& v) {
    return {{"sceneName", v.sceneName},
            {"loadingImage", FieldCodec<AssetName<AssetKind::Sprite>>::write(v.loadingImage)}};
}

} // namespace hari

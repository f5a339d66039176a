#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>
#include <string>

namespace hari::kits {

/// The loading scene's picture for one target scene. Scene files write it as
/// {"sceneName": "School", "loadingImage": "SchoolPicture"}.
struct SceneSpecificLoading {
    /// Target scene this entry applies to.
    std::string sceneName;
    /// Picture shown while that target loads.
    AssetName<AssetKind::Sprite> loadingImage;
};

} // namespace hari::kits

namespace hari {

/// Reads the record key by key, so a fault names its member.
template <>
struct FieldCodec<kits::SceneSpecificLoading> {
    static std::string read(const nlohmann::json& v, kits::SceneSpecificLoading& out, LoadContext& context);
    static nlohmann::json write(const kits::SceneSpecificLoading& v);
};

} // namespace hari

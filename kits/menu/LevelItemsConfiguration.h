#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>
#include <string>

namespace hari::kits {

/// One selectable level of the level-select panel, in list order.
struct LevelItemsConfiguration {
    std::string levelName;
    bool hasSubLevel = false;
    std::string subLevelName;
    bool isLocked = false;
    /// Scene the level opens.
    std::string levelToLoad;
    AssetName<AssetKind::Sprite> levelImage;
};

} // namespace hari::kits

namespace hari {

/// Reads the record key by key, so a fault names its member.
template <>
struct FieldCodec<kits::LevelItemsConfiguration> {
    static std::string read(const nlohmann::json& v, kits::LevelItemsConfiguration& out, LoadContext& context);
    static nlohmann::json write(const kits::LevelItemsConfiguration& v);
};

} // namespace hari

#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hari {

/// Kinds of named assets that scene fields refer to by plain name.
enum class AssetKind { Material, Sky, Sound, Sprite };

/// Names of the asset kinds, also the names of their files in assets/ ("materials.json").
inline constexpr auto assetKindNames = std::to_array<std::string_view>({"materials", "skies", "sounds", "sprites"});

/// The declared assets: for each kind, a JSON object of name to definition read from
/// assets/<kind>.json. Scene fields naming an asset that is not declared are load errors.
class AssetLibrary {
public:
    /// Reads every kind's file that exists in `folder`; errors name the file and the entry.
    /// Returns false on any error (the well-formed entries are kept).
    bool load(const std::filesystem::path& folder);
    /// Declares one asset (tests and generated assets).
    void add(AssetKind kind, const std::string& name, nlohmann::json definition = nlohmann::json::object());

    bool has(AssetKind kind, std::string_view name) const;
    /// The definition of an asset, or null.
    const nlohmann::json* find(AssetKind kind, std::string_view name) const;
    /// The declared names of one kind, in name order.
    std::vector<std::string> names(AssetKind kind) const;
    /// The folder the assets were read from (files named in definitions are relative to it).
    const std::filesystem::path& folder() const { return root; }

private:
    std::filesystem::path root;
    std::array<std::map<std::string, nlohmann::json, std::less<>>, assetKindNames.size()> declared;
};

/// Singular name of a kind for error lines ("material", "sky", ...).
std::string_view assetKindSingular(AssetKind kind);

} // namespace hari

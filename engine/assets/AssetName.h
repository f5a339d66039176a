/*
 * Lets a component field hold an asset's name and have it checked against the declared assets
 * while it is read. The kind is part of the type, so a sound's name cannot be assigned to a
 * material field.
 */
#pragma once

#include "engine/assets/AssetLibrary.h"
#include "engine/core/FieldCodec.h"

#include <string>

namespace hari {

/// A field that names a declared asset of kind K; empty for none.
template <AssetKind K>
struct AssetName {
    std::string name;

    bool empty() const { return name.empty(); }
    bool operator==(const AssetName&) const = default;
};

template <AssetKind K>
struct FieldCodec<AssetName<K>> {
    // Returns the fault, or an empty string on success; on a fault `out` keeps its former value.
    static std::string read(const nlohmann::json& v, AssetName<K>& out, LoadContext& context) {
        if (v.is_null()) {
            out.name.clear();
            return {};
        }
        if (!v.is_string())
            return "expected the name of a " + std::string(assetKindSingular(K));
        const std::string name = v.get<std::string>();
        // An empty string passes unchecked and means none, like null.
        if (!name.empty() && !context.hasAsset(K, name))
            return "no " + std::string(assetKindSingular(K)) + " '" + name + "' is declared in assets/" +
                   std::string(assetKindNames[static_cast<std::size_t>(K)]) + ".json";
        out.name = name;
        return {};
    }
    // None is written as null, which read() turns back into an empty name.
    static nlohmann::json write(const AssetName<K>& v) {
        return v.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name);
    }
};

} // namespace hari

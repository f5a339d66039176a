/*
 * Reads one JSON file per asset kind and keeps the definitions in one map per kind, which the
 * lookups then search. Materials and sprites have their fields checked on the way in, skies and
 * sounds only their names. Faults are gathered and logged per file, and a bad file does not keep
 * the next kind from being read.
 */
#include "engine/assets/AssetLibrary.h"

#include "engine/assets/AssetCheck.h"
#include "engine/core/JsonFile.h"
#include "engine/core/PlainName.h"

namespace hari {

// Nothing is cleared first: a second load adds to the maps and overwrites equal names.
bool AssetLibrary::load(const std::filesystem::path& folder) {
    root = folder;
    bool ok = true;
    // k is both the index of the file name and the value of the kind, so assetKindNames must keep
    // the order of AssetKind: k = 3 reads sprites.json into the Sprite map.
    for (std::size_t k = 0; k < assetKindNames.size(); ++k) {
        const std::filesystem::path file = folder / (std::string(assetKindNames[k]) + ".json");
        // A missing file means no assets of that kind and is no error.
        if (!std::filesystem::exists(file))
            continue;
        DataErrors errors;
        std::optional<nlohmann::json> entries = readJsonFile(file, errors);
        if (entries && !entries->is_object())
            errors.add(file.string(), "expected an object of names to definitions");
        if (entries && entries->is_object())
            for (const auto& [name, definition] : entries->items()) {
                if (!isPlainName(name))
                    errors.add(file.string(), "'" + name + "' is not an asset name");
                else if (k == static_cast<std::size_t>(AssetKind::Material))
                    checkMaterial(name, definition, folder / "textures", file.string(), errors);
                else if (k == static_cast<std::size_t>(AssetKind::Sprite))
                    checkSprite(name, definition, folder / "sprites", file.string(), errors);
                // An entry with a faulty definition is still declared, so fields naming it do not
                // report it as undeclared too.
                if (isPlainName(name))
                    declared[k][name] = definition;
            }
        errors.log();
        ok = ok && errors.empty();
    }
    return ok;
}

void AssetLibrary::add(AssetKind kind, const std::string& name, nlohmann::json definition) {
    declared[static_cast<std::size_t>(kind)][name] = std::move(definition);
}

bool AssetLibrary::has(AssetKind kind, std::string_view name) const { return find(kind, name) != nullptr; }

// The pointer stays valid while other names are added, as a std::map never moves its entries;
// adding the same name again changes the definition behind it.
const nlohmann::json* AssetLibrary::find(AssetKind kind, std::string_view name) const {
    const auto& names = declared[static_cast<std::size_t>(kind)];
    auto it = names.find(name);
    return it == names.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetLibrary::names(AssetKind kind) const {
    std::vector<std::string> out;
    for (const auto& [name, definition] : declared[static_cast<std::size_t>(kind)])
        out.push_back(name);
    return out;
}

std::string_view assetKindSingular(AssetKind kind) {
    switch (kind) {
    case AssetKind::Material: return "material";
    case AssetKind::Sky: return "sky";
    case AssetKind::Sound: return "sound";
    case AssetKind::Sprite: return "sprite";
    }
    return "asset";
}

} // namespace hari

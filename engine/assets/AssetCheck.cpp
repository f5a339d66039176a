#include "engine/assets/AssetCheck.h"

#include "engine/assets/PictureCheck.h"
#include "engine/core/PlainName.h"

#include <fmt/format.h>

#include <cmath>

namespace hari {

namespace {

// More repeats than pixels on any screen: a larger tiling is a typing slip, not a look.
constexpr double mostTiling = 10000.0;

bool isFinite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// A colour's parts run from 0 to 1 (beyond a float they would turn the surface into
// infinities); an emission may glow brighter than white, as a glTF's emissive strength does.
constexpr double mostEmission = 100.0;

std::string colourFault(const nlohmann::json& v, double most) {
    std::string expected = fmt::format("expected 3 or 4 numbers from 0 to {} (RGB or RGBA)", most);
    if (!v.is_array() || v.size() < 3 || v.size() > 4)
        return expected;
    for (const nlohmann::json& part : v)
        if (!isFinite(part) || part.get<double>() < 0.0 || part.get<double>() > most)
            return expected;
    return {};
}

std::string tilingFault(const nlohmann::json& v) {
    const nlohmann::json repeats = v.is_array() ? v : nlohmann::json::array({v});
    if (repeats.empty() || repeats.size() > 2)
        return "expected a number or two numbers";
    for (const nlohmann::json& r : repeats)
        if (!isFinite(r) || r.get<double>() <= 0.0 || r.get<double>() > mostTiling)
            return "expected repeats above 0 and at most " + std::to_string(static_cast<int>(mostTiling));
    return {};
}

// `folder` is the pictures' folder, `kind` its name under assets/ ("textures", "sprites").
std::string pictureFileFault(const nlohmann::json& v, const std::filesystem::path& folder, const std::string& kind) {
    if (!v.is_string() || !isPlainName(v.get<std::string>()))
        return "must name a file in assets/" + kind;
    const std::string name = v.get<std::string>();
    if (!std::filesystem::is_regular_file(folder / name))
        return "no file '" + name + "' in assets/" + kind;
    if (std::string fault = pictureFault(folder / name, PictureRead::Header); !fault.empty())
        return "assets/" + kind + "/" + name + ": " + fault;
    return {};
}

// Calls `fault(key, value)` for each field of an entry and adds what it returns.
template <typename Fault>
void checkFields(const std::string& where, const nlohmann::json& definition, const std::string& file,
                 DataErrors& errors, Fault fault) {
    if (!definition.is_object()) {
        errors.add(file, where, {}, "expected an object");
        return;
    }
    for (const auto& [key, v] : definition.items())
        if (std::string text = fault(key, v); !text.empty())
            errors.add(file, where, key, text);
}

} // namespace

void checkMaterial(const std::string& name, const nlohmann::json& definition, const std::filesystem::path& textures,
                   const std::string& file, DataErrors& errors) {
    checkFields("material '" + name + "'", definition, file, errors,
                [&](const std::string& key, const nlohmann::json& v) {
                    if (key == "color")
                        return colourFault(v, 1.0);
                    if (key == "emission")
                        return colourFault(v, mostEmission);
                    if (key == "tiling")
                        return tilingFault(v);
                    if (key == "texture")
                        return pictureFileFault(v, textures, "textures");
                    return std::string("unknown field");
                });
}

void checkSprite(const std::string& name, const nlohmann::json& definition, const std::filesystem::path& sprites,
                 const std::string& file, DataErrors& errors) {
    checkFields("sprite '" + name + "'", definition, file, errors,
                [&](const std::string& key, const nlohmann::json& v) {
                    if (key == "color")
                        return colourFault(v, 1.0);
                    if (key == "file")
                        return pictureFileFault(v, sprites, "sprites");
                    return std::string("unknown field");
                });
}

} // namespace hari

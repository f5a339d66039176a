/*
 * Checks a material's definition field by field. Each field has a function that returns its fault
 * as text, or an empty string when there is none, and checkMaterial() turns those texts into
 * errors naming the file, the material and the field. Only fields that are present are looked at,
 * so an empty object passes.
 */
#include "engine/assets/MaterialCheck.h"

#include "engine/assets/PictureCheck.h"
#include "engine/core/PlainName.h"

#include <fmt/format.h>

#include <cmath>

namespace hari {

namespace {

// More repeats than pixels on any screen: a larger tiling is a typing slip, not a look.
constexpr double mostTiling = 10000.0;

// The type is tested first because get<double>() throws on a JSON value that is not a number.
bool isFinite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// A colour's parts run from 0 to 1 (beyond a float they would turn the surface into
// infinities); an emission may glow brighter than white, as a glTF's emissive strength does.
constexpr double mostEmission = 100.0;

// Both limits are allowed values: [1, 0.5, 1.2] fails as a colour, where `most` is 1, but passes
// as an emission, where it is 100.
std::string colourFault(const nlohmann::json& v, double most) {
    const std::string expected = fmt::format("expected 3 or 4 numbers from 0 to {} (RGB or RGBA)", most);
    if (!v.is_array() || v.size() < 3 || v.size() > 4)
        return expected;
    for (const nlohmann::json& part : v)
        if (!isFinite(part) || part.get<double>() < 0.0 || part.get<double>() > most)
            return expected;
    return {};
}

// A lone value is wrapped in an array so that one loop serves both forms: 2 is checked as [2].
// Zero is refused, 10000 is still accepted, and an empty array or three repeats fail on the count.
std::string tilingFault(const nlohmann::json& v) {
    const nlohmann::json repeats = v.is_array() ? v : nlohmann::json::array({v});
    if (repeats.empty() || repeats.size() > 2)
        return "expected a number or two numbers";
    for (const nlohmann::json& r : repeats)
        if (!isFinite(r) || r.get<double>() <= 0.0 || r.get<double>() > mostTiling)
            return "expected repeats above 0 and at most " + std::to_string(static_cast<int>(mostTiling));
    return {};
}

// The steps go from cheap to costly, and the name is checked before it is joined to the folder, so
// a name isPlainName() refuses never reaches the file system.
std::string textureFault(const nlohmann::json& v, const std::filesystem::path& textures) {
    if (!v.is_string() || !isPlainName(v.get<std::string>()))
        return "must name a file in assets/textures";
    const std::filesystem::path file = textures / v.get<std::string>();
    if (!std::filesystem::is_regular_file(file))
        return "no texture '" + v.get<std::string>() + "' in assets/textures";
    if (std::string fault = pictureFault(file, PictureRead::Header); !fault.empty())
        return "assets/textures/" + v.get<std::string>() + ": " + fault;
    return {};
}

} // namespace

void checkMaterial(const std::string& name, const nlohmann::json& definition, const std::filesystem::path& textures,
                   const std::string& file, DataErrors& errors) {
    const std::string where = "material '" + name + "'";
    if (!definition.is_object()) {
        errors.add(file, where, {}, "expected an object");
        return;
    }
    // The loop goes on after a fault, so one pass reports every faulty field of the material.
    for (const auto& [key, v] : definition.items()) {
        std::string fault;
        if (key == "color")
            fault = colourFault(v, 1.0);
        else if (key == "emission")
            fault = colourFault(v, mostEmission);
        else if (key == "tiling")
            fault = tilingFault(v);
        else if (key == "texture")
            fault = textureFault(v, textures);
        else
            fault = "unknown field";
        if (!fault.empty())
            errors.add(file, where, key, fault);
    }
}

} // namespace hari

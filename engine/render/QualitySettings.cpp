/*
 * Reads quality presets from JSON, keeps one selected and lays the player's overrides over a copy
 * of it. The file load hands its parsed JSON to the other load, which drops an entry whole if one
 * field is bad but keeps its good neighbours. A new list, level or set of overrides is followed by
 * a rebuild of the applied copy, so overrides never alter the presets themselves. The list is
 * never empty: it starts with a default and is replaced only by a list with entries, which the
 * indexing relies on.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace hari {

using nlohmann::json;

namespace {

// Twice the window's resolution is already four times the pixels; more only exhausts the GPU.
constexpr double mostRenderScale = 2.0;
// Far beyond any scene's size: a longer reach spreads the shadow map too thin to show anything.
constexpr double mostShadowDistance = 1000.0;

// Like the other readers here, returns an empty string on success and otherwise what was expected,
// leaving `out` untouched. The range is checked as a long long, so 5000000000 is refused before it
// could be cut down to an int.
std::string readInt(const json& v, int& out, int low, int high) {
    if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
        return "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    out = v.get<int>();
    return {};
}

// Read as a double first, so a value beyond a float's range is refused rather than made infinite.
std::string readPositive(const json& v, float& out, double most) {
    if (!v.is_number() || !(v.get<double>() > 0.0) || v.get<double>() > most)
        return fmt::format("expected a positive number of at most {}", most);
    out = v.get<float>();
    return {};
}

// A name's position in the table becomes the enum's value, so the table must follow the order of
// the declaration: "Pcf3x3" at index 2 is the third filter. Letter case has to match.
template <typename E>
std::string readEnum(const json& v, E& out) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (v.is_string() && v.get<std::string>() == names[i]) {
            out = static_cast<E>(i);
            return {};
        }
    std::string expected = "expected one of";
    for (std::string_view n : names)
        expected += std::string(" \"") + std::string(n) + "\"";
    return expected;
}

// Subtracting one flips the lowest set bit and those below it, so only a single-bit number shares
// none with its predecessor: 1024 & 1023 is 0, while 1000 & 999 is 992.
bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

std::string readField(const std::string& key, const json& v, QualityPreset& out) {
    if (key == "name") {
        if (!v.is_string() || v.get<std::string>().empty())
            return "expected a non-empty string";
        out.name = v.get<std::string>();
        return {};
    }
    if (key == "renderScale")
        return readPositive(v, out.renderScale, mostRenderScale);
    if (key == "antiAliasing") {
        // The type test comes first because 2.0 would compare equal to 2 yet is not a whole number
        // in the JSON.
        if (!v.is_number_integer() || (v != 0 && v != 2 && v != 4 && v != 8))
            return "expected 0, 2, 4 or 8";
        out.antiAliasing = v.get<int>();
        return {};
    }
    if (key == "shadowMapSize") {
        // A size such as 1000 passes the range and is stored before the second test refuses it;
        // readPreset then discards the whole preset, so it goes no further.
        if (std::string e = readInt(v, out.shadowMapSize, 0, 4096); !e.empty())
            return e;
        return out.shadowMapSize == 0 || (powerOfTwo(out.shadowMapSize) && out.shadowMapSize >= 128)
                   ? std::string()
                   : "expected 0 or a power of two from 128 to 4096";
    }
    if (key == "shadowCascades")
        return readInt(v, out.shadowCascades, 1, 4);
    if (key == "shadowDistance")
        return readPositive(v, out.shadowDistance, mostShadowDistance);
    if (key == "shadowFilter")
        return readEnum(v, out.shadowFilter);
    if (key == "pixelLights")
        return readInt(v, out.pixelLights, 0, 8);
    if (key == "textureFilter")
        return readEnum(v, out.textureFilter);
    if (key == "anisotropy")
        return readInt(v, out.anisotropy, 1, 16);
    if (key == "spotShadows")
        return readInt(v, out.spotShadows, 0, 4);
    if (key == "particles") {
        // Zero is allowed here, unlike in readPositive, and turns an emitter's share off entirely.
        if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0)
            return "expected a number from 0 to 1";
        out.particles = v.get<float>();
        return {};
    }
    if (key == "surfaceMaps") {
        if (!v.is_boolean())
            return "expected true or false";
        out.surfaceMaps = v.get<bool>();
        return {};
    }
    // Counts as an error, so a misspelt field rejects its preset instead of silently leaving the
    // default in place.
    return "unknown field";
}

std::optional<QualityPreset> readPreset(const json& entry, const std::string& source, const std::string& where,
                                        DataErrors& errors) {
    if (!entry.is_object() || !entry.contains("name")) {
        errors.add(source, where, {}, "expected an object with a \"name\"");
        return std::nullopt;
    }
    // Fields the entry does not mention keep the defaults of the struct.
    QualityPreset preset;
    bool ok = true;
    // Carries on after a bad field, so one load reports all the faults of an entry.
    for (const auto& [key, v] : entry.items())
        if (std::string e = readField(key, v, preset); !e.empty()) {
            errors.add(source, where, key, e);
            ok = false;
        }
    return ok ? std::optional(preset) : std::nullopt;
}

} // namespace

// Applies at once, so the preset in use is filled in even if nothing is ever loaded.
QualitySettings::QualitySettings() : list{QualityPreset{"Default"}} { apply(); }

bool QualitySettings::load(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return true;
    DataErrors errors;
    std::optional<json> presets = readJsonFile(file, errors);
    // Logged here because the other load collects its own errors and does not see these.
    errors.log();
    return presets && load(*presets, file.string());
}

bool QualitySettings::load(const json& presets, const std::string& source) {
    DataErrors errors;
    if (!presets.is_array() || presets.empty()) {
        errors.add(source, "expected a non-empty list of quality presets");
        errors.log();
        return false;
    }
    std::vector<QualityPreset> read;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const std::string where = "preset [" + std::to_string(i) + "]";
        std::optional<QualityPreset> preset = readPreset(presets[i], source, where, errors);
        // The first preset of a name wins. Messages give the position in the file, but levels
        // count only the kept entries: if entry 0 is refused, entry 1 becomes level 0.
        const bool duplicate = preset && std::any_of(read.begin(), read.end(),
                                                     [&](const QualityPreset& p) { return p.name == preset->name; });
        if (duplicate)
            errors.add(source, where, {}, "duplicate name '" + preset->name + "'");
        else if (preset)
            read.push_back(std::move(*preset));
    }
    errors.log();
    // When no entry is usable the former list stays. Otherwise the selected index is kept where it
    // fits: level 3 becomes 1 in a list of two.
    if (!read.empty()) {
        list = std::move(read);
        current = std::min(current, static_cast<int>(list.size()) - 1);
        apply();
    }
    // Can be false even though the good entries are already in use.
    return errors.empty();
}

void QualitySettings::setQualityLevel(int index) {
    const int last = static_cast<int>(list.size()) - 1;
    const int clamped = std::clamp(index, 0, last);
    if (clamped != index)
        log::warning("Quality level {} is outside the presets 0 to {}; using {}", index, last, clamped);
    current = clamped;
    apply();
}

void QualitySettings::setOverrides(const QualityOverrides& chosen) {
    laid = chosen;
    apply();
}

void QualitySettings::apply() {
    // Starting from a fresh copy is what brings a feature back when its switch is turned on again.
    applied = list[static_cast<std::size_t>(current)];
    if (!laid.shadows) {
        applied.shadowMapSize = 0;
        applied.spotShadows = 0;
    }
    if (!laid.antiAliasing)
        applied.antiAliasing = 0;
    if (!laid.anisotropicFiltering)
        applied.anisotropy = 1;
    // Only lowers the filter; a preset that asks for Point is not raised to Bilinear.
    if (!laid.textureQuality && applied.textureFilter == TextureFilter::Trilinear)
        applied.textureFilter = TextureFilter::Bilinear;
    // Replaces the preset's own values outright, which loses nothing since readField accepts
    // neither as a field.
    applied.brightness = laid.brightness;
    applied.contrast = laid.contrast;
}

} // namespace hari

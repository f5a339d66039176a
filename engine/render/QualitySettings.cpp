#include "engine/render/QualitySettings.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <optional>

namespace hari {

using nlohmann::json;

namespace {

std::string readNumber(const json& v, float& out) {
    if (!v.is_number())
        return "expected a number";
    out = v.get<float>();
    return {};
}

std::string readField(const std::string& key, const json& v, QualityPreset& out) {
    if (key == "name") {
        if (!v.is_string() || v.get<std::string>().empty())
            return "expected a non-empty string";
        out.name = v.get<std::string>();
    } else if (key == "renderScale") {
        if (std::string e = readNumber(v, out.renderScale); !e.empty() || !(out.renderScale > 0.0f))
            return "expected a positive number";
    } else if (key == "antiAliasing") {
        if (!v.is_number_integer() || (v != 0 && v != 2 && v != 4 && v != 8))
            return "expected 0, 2, 4 or 8";
        out.antiAliasing = v.get<int>();
    } else if (key == "shadows") {
        if (!v.is_boolean())
            return "expected true or false";
        out.shadows = v.get<bool>();
    } else if (key == "shadowDistance") {
        return readNumber(v, out.shadowDistance);
    } else if (key == "lodBias") {
        return readNumber(v, out.lodBias);
    } else {
        return "unknown field";
    }
    return {};
}

std::optional<QualityPreset> readPreset(const json& entry, const std::string& source, const std::string& where,
                                        DataErrors& errors) {
    if (!entry.is_object() || !entry.contains("name")) {
        errors.add(source, where, {}, "expected an object with a \"name\"");
        return std::nullopt;
    }
    QualityPreset preset;
    bool ok = true;
    for (const auto& [key, v] : entry.items())
        if (std::string e = readField(key, v, preset); !e.empty()) {
            errors.add(source, where, key, e);
            ok = false;
        }
    return ok ? std::optional(preset) : std::nullopt;
}

} // namespace

QualitySettings::QualitySettings() : list{QualityPreset{"Default"}} {}

bool QualitySettings::load(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return true;
    DataErrors errors;
    std::optional<json> presets = readJsonFile(file, errors);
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
        const bool duplicate = preset && std::any_of(read.begin(), read.end(), [&](const QualityPreset& p) {
                                   return p.name == preset->name;
                               });
        if (duplicate)
            errors.add(source, where, {}, "duplicate name '" + preset->name + "'");
        else if (preset)
            read.push_back(std::move(*preset));
    }
    errors.log();
    if (!read.empty()) {
        list = std::move(read);
        current = std::min(current, static_cast<int>(list.size()) - 1);
    }
    return errors.empty();
}

void QualitySettings::setQualityLevel(int index) {
    const int last = static_cast<int>(list.size()) - 1;
    const int clamped = std::clamp(index, 0, last);
    if (clamped != index)
        log::warning("Quality level {} is outside the presets 0 to {}; using {}", index, last, clamped);
    current = clamped;
}

} // namespace hari

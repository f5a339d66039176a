#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace hari {

/// One rendering quality preset of assets/quality.json.
struct QualityPreset {
    std::string name;
    /// Fraction of the window's resolution the scene is drawn at.
    float renderScale = 1.0f;
    /// Multisample count: 0 (off), 2, 4 or 8.
    int antiAliasing = 0;
    bool shadows = true;
    /// Distance up to which shadows are drawn, in world units.
    float shadowDistance = 50.0f;
    /// Scale of the distances at which detail drops; above 1 keeps detail further away.
    float lodBias = 1.0f;
};

/// The platform's quality presets, chosen by index. The choice belongs to the game, not to a
/// scene, so it stays across scene loads.
class QualitySettings {
public:
    /// A single preset named "Default" until presets are loaded.
    QualitySettings();

    /// Reads the list of presets from `file`; an absent file keeps the current list. A bad
    /// entry is logged with the file and its index and left out; false on any error.
    bool load(const std::filesystem::path& file);
    /// Reads the list of presets from parsed JSON; `source` names it in errors.
    bool load(const nlohmann::json& presets, const std::string& source);

    /// Selects preset `index`; an index outside the list is logged and clamped into it.
    void setQualityLevel(int index);
    /// Index of the preset in use.
    int level() const { return current; }
    /// The preset in use.
    const QualityPreset& preset() const { return list[static_cast<std::size_t>(current)]; }
    /// Every preset, by index.
    const std::vector<QualityPreset>& presets() const { return list; }

private:
    std::vector<QualityPreset> list;
    int current = 0;
};

} // namespace hari

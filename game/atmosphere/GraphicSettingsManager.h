#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hari {
class World;
}

namespace hari::atmosphere {

/// The stored "QualityLevel" of each of the player's three choices; a fresh install reads as
/// the medium one.
inline constexpr int storedLow = 1, storedMedium = 0, storedHigh = 4;

/// Stores the player's graphics choice (three buttons) and applies it to the platform's
/// quality presets.
class GraphicSettingsManager final : public Component {
public:
    /// The levels a stored choice names; the stored integer is taken as one unchanged.
    enum class QualityLevel : std::int32_t { VeryLow, Low, Medium, High, VeryHigh, Ultra };

    /// Stores the low setting (1); it shows once the setting is applied.
    void SetLow();
    /// Stores the medium setting (0).
    void SetMed();
    /// Stores the high setting (4).
    void SetHigh();
    /// Applies the stored "QualityLevel" (0 when none is stored).
    void ApplySettings();
    /// Applies the settings through the GraphicSettingsManager of this object.
    void Appli();
    /// Selects the platform preset of `level` and logs the level's name.
    void SetQualityLevel(int level);

    static void describe(TypeBuilder<GraphicSettingsManager>& t) {
        t.operation("SetLow", &GraphicSettingsManager::SetLow)
            .operation("SetMed", &GraphicSettingsManager::SetMed)
            .operation("SetHigh", &GraphicSettingsManager::SetHigh)
            .operation("ApplySettings", &GraphicSettingsManager::ApplySettings)
            .operation("Appli", &GraphicSettingsManager::Appli)
            .operation("SetQualityLevel", &GraphicSettingsManager::SetQualityLevel);
    }
};

/// The platform preset index a quality level selects; 0 for a value outside the six levels.
int presetIndexFor(int level);

/// Selects the preset of `level` in `world` and logs "Quality Level set to: " with its name.
void setQualityLevel(World& world, int level);

/// Applies the stored "QualityLevel" of `world` as ApplySettings does.
void applyStoredQuality(World& world);

/// The application's start-up choice of preset: the stored level when one is stored, else
/// `requested` (a preset index chosen on the command line), else the level of a fresh install.
void applyStartupQuality(World& world, std::optional<int> requested);

} // namespace hari::atmosphere

namespace hari {

template <>
struct EnumNames<atmosphere::GraphicSettingsManager::QualityLevel> {
    static constexpr std::array<std::string_view, 6> names{"VeryLow", "Low", "Medium", "High", "VeryHigh", "Ultra"};
};

} // namespace hari

#pragma once

#include "engine/render/QualityOverrides.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hari {

/// How the edges of shadows are smoothed: one depth test, one filtered test (2 × 2 texels),
/// or a grid of filtered tests (3 × 3, 5 × 5) for wider, softer edges.
enum class ShadowFilter { Hard, Bilinear, Pcf3x3, Pcf5x5 };

/// How textures are sampled: the nearest texel, a blend of four, or a blend across mipmap
/// levels as well.
enum class TextureFilter { Point, Bilinear, Trilinear };

template <typename E>
struct EnumNames;
template <>
struct EnumNames<ShadowFilter> {
    static constexpr std::array<std::string_view, 4> names{"Hard", "Bilinear", "Pcf3x3", "Pcf5x5"};
};
template <>
struct EnumNames<TextureFilter> {
    static constexpr std::array<std::string_view, 3> names{"Point", "Bilinear", "Trilinear"};
};

/// One rendering quality preset of assets/quality.json.
struct QualityPreset {
    std::string name;
    /// Fraction of the window's resolution the scene is drawn at.
    float renderScale = 1.0f;
    /// Multisample count: 0 (off), 2, 4 or 8.
    int antiAliasing = 0;
    /// Side of the main light's shadow map in texels, per cascade; 0 draws no shadows.
    int shadowMapSize = 1024;
    /// Slices of the view the shadow map is split into (1 to 4), nearer ones sharper.
    int shadowCascades = 1;
    /// Distance from the camera up to which shadows are drawn, in world units.
    float shadowDistance = 40.0f;
    /// Softening of shadow edges.
    ShadowFilter shadowFilter = ShadowFilter::Bilinear;
    /// Lights shaded per pixel, brightest first (0 to 8); the rest are shaded per vertex.
    int pixelLights = 4;
    /// Sampling of textures.
    TextureFilter textureFilter = TextureFilter::Trilinear;
    /// Anisotropic filtering of textures seen at a slant, 1 (off) to 16.
    int anisotropy = 1;
    /// Most spot lights (0 to 4) that cast shadows, among those shaded per pixel that ask for
    /// them, each through a map of half the main map's side; none without the main shadows.
    int spotShadows = 0;
    /// Models' normal and occlusion maps are drawn; without them their surfaces light as
    /// their vertices' normals say, and cost a pixel two texture reads less.
    bool surfaceMaps = true;
    /// Final picture adjustment: the drawn scene's colours are scaled by brightness, and
    /// spread from mid grey by contrast; 1 leaves them as drawn.
    float brightness = 1.0f;
    float contrast = 1.0f;
    /// Share (0 to 1) of each particle emitter's most live particles this preset allows.
    float particles = 1.0f;

    /// True when this preset draws shadows.
    bool shadows() const { return shadowMapSize > 0; }
    /// Side in texels of each spot light's shadow map.
    int spotShadowMapSize() const { return std::max(shadowMapSize / 2, 128); }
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
    /// Lays the player's switches and picture settings over every preset.
    void setOverrides(const QualityOverrides& chosen);
    /// The player's switches and picture settings.
    const QualityOverrides& overrides() const { return laid; }
    /// The preset in use, with the player's overrides laid over it.
    const QualityPreset& preset() const { return applied; }
    /// Every preset, by index.
    const std::vector<QualityPreset>& presets() const { return list; }

private:
    /// Recomputes `applied` from the preset in use and the overrides.
    void apply();

    std::vector<QualityPreset> list;
    int current = 0;
    QualityOverrides laid;
    QualityPreset applied;
};

} // namespace hari

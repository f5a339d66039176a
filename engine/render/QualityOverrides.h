#pragma once

namespace hari {

/// What the player lays over the chosen quality preset from the options screen: each switch
/// left on keeps what the preset says, turned off it drops that feature whatever the preset;
/// brightness and contrast adjust the finished picture (1 leaves it as drawn).
struct QualityOverrides {
    bool shadows = true;
    bool antiAliasing = true;
    bool anisotropicFiltering = true;
    /// Off, textures are sampled without blending across mipmap levels.
    bool textureQuality = true;
    float brightness = 1.0f;
    float contrast = 1.0f;

    bool operator==(const QualityOverrides&) const = default;
};

} // namespace hari

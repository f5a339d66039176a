#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Math.h"

#include <array>
#include <string>
#include <string_view>

namespace hari {

/// How fog thickens with distance.
enum class FogMode { Linear, Exponential, ExponentialSquared };

template <typename E>
struct EnumNames;
template <>
struct EnumNames<FogMode> {
    static constexpr auto names = std::to_array<std::string_view>({"Linear", "Exponential", "ExponentialSquared"});
};

/// Scene-wide render state: fog, ambient light and sky, read from the scene's "render" object.
/// It lives in the engine whether or not anything draws it.
struct RenderSettings {
    struct Fog {
        bool enabled = false;
        FogMode mode = FogMode::Linear;
        math::Color color{0.5f, 0.5f, 0.5f, 1.0f};
        float density = 0.01f;
        float start = 0.0f;
        float end = 300.0f;
    };

    Fog fog;
    math::Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    /// The sky material; empty for none.
    AssetName<AssetKind::Sky> sky;
};

} // namespace hari

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

#include <array>
#include <string_view>

namespace hari {

/// How a light spreads: parallel rays, from a point, or in a cone.
enum class LightKind { Directional, Point, Spot };

template <>
struct EnumNames<LightKind> {
    static constexpr auto names = std::to_array<std::string_view>({"Directional", "Point", "Spot"});
};

/// A light source at its object's position, shining along its forward axis.
class Light final : public Component {
public:
    LightKind kind = LightKind::Directional;
    math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    /// How much of its light bounces off surfaces into indirect light.
    float bounceIntensity = 1.0f;
    /// Darkness of its shadows, 0 (none) to 1 (full).
    float shadowStrength = 1.0f;
    /// Reach of point and spot lights in world units.
    float range = 10.0f;
    /// A spot light casts shadows when this is set and the quality preset draws spot shadows;
    /// the main directional light always casts them.
    bool shadows = false;

    static void describe(TypeBuilder<Light>& t) {
        t.field("kind", &Light::kind)
            .field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .field("bounceIntensity", &Light::bounceIntensity)
            .field("shadowStrength", &Light::shadowStrength)
            .field("range", &Light::range)
            .field("shadows", &Light::shadows);
    }
};

} // namespace hari

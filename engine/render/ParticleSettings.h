#pragma once

#include "engine/core/Math.h"

#include <array>
#include <string>
#include <string_view>

namespace hari {

/// Where new particles start and which way they fly: from one point in every direction, from
/// inside a ball outwards, from a disc along the forward axis within a cone's angle, or from
/// inside a box along the forward axis.
enum class ParticleShape { Point, Sphere, Cone, Box };

/// Whether live particles move with their emitter's object or stay where they were born.
enum class ParticleSpace { Local, World };

/// How particles mix with what is behind them: adding light, or covering it by their opacity.
enum class ParticleBlend { Additive, Alpha };

template <typename E>
struct EnumNames;
template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array<std::string_view, 4> names{"Point", "Sphere", "Cone", "Box"};
};
template <>
struct EnumNames<ParticleSpace> {
    static constexpr std::array<std::string_view, 2> names{"Local", "World"};
};
template <>
struct EnumNames<ParticleBlend> {
    static constexpr std::array<std::string_view, 2> names{"Additive", "Alpha"};
};

/// What an emitter makes and how its particles live; the fields of ParticleEmitter.
struct ParticleSettings {
    /// Shape new particles start from (see ParticleShape).
    ParticleShape shape = ParticleShape::Cone;
    /// Radius of the sphere and of the cone's base disc.
    float radius = 0.1f;
    /// Half-angle of the cone in degrees, 0 … 90.
    float angle = 25.0f;
    /// Size of the box.
    math::Vec3 boxSize{1.0f};
    /// New particles per second while emitting.
    float rate = 10.0f;
    /// New particles per world unit the emitter moves while emitting (dust under running feet);
    /// a jump of more than three units in one frame is a placement and adds none.
    float rateOverDistance = 0.0f;
    /// Particles all at once when emitting starts, then every `burstInterval` seconds.
    int burstCount = 0;
    /// Seconds between bursts; 0 bursts once only.
    float burstInterval = 0.0f;
    /// Seconds a particle lives.
    float lifetime = 1.0f;
    /// Fraction by which each particle's lifetime is shortened at random, 0 … 1.
    float lifetimeSpread = 0.0f;
    /// Start speed in world units per second.
    float speed = 1.0f;
    /// Fraction by which each particle's speed is lowered at random, 0 … 1.
    float speedSpread = 0.0f;
    /// Multiple of the earth's pull (9.81 down) on each particle; below 0 it rises.
    float gravity = 0.0f;
    /// Share of its speed a particle loses per second, 0 … 1 and more.
    float drag = 0.0f;
    /// Width of the billboard at birth and at death, in world units.
    float startSize = 0.1f;
    float endSize = 0.1f;
    /// Colour (with opacity) at birth and at death; the colours between are mixed.
    math::Color startColor{1.0f};
    math::Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Fraction of its life over which a particle fades in from nothing, 0 … 1.
    float fadeIn = 0.0f;
    /// Colour map of the billboard, a file in assets/textures; empty draws a soft round dot.
    std::string texture;
    /// How particles mix with what is behind them.
    ParticleBlend blend = ParticleBlend::Additive;
    /// Whether live particles move with the object.
    ParticleSpace space = ParticleSpace::World;
    /// Most live particles at once, at full quality; the quality preset scales it.
    int maxParticles = 200;
    /// Starts the emitter's random sequence, so that its pattern repeats run after run.
    int seed = 1;
};

} // namespace hari

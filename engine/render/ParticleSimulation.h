#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/RenderView.h"

#include <cstddef>
#include <vector>

namespace hari {

/// An emitter's place in the world this frame (its scale is left out: particles keep their
/// authored sizes).
struct ParticlePose {
    math::Vec3 position{0.0f};
    math::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The live particles of one emitter and how they move, free of any object or GPU state, so
/// that a step depends only on its inputs and the random sequence it is given.
class ParticleSimulation {
public:
    /// Ages and moves the live particles by `dt` seconds, forgets those past their lifetime,
    /// then, while `emitting`, adds the frame's share of the rate, the distance moved and the
    /// bursts, never past `cap` live ones.
    void step(const ParticleSettings& settings, const ParticlePose& pose, float dt, bool emitting, std::size_t cap,
              Random& random);
    /// Adds `count` particles at once, never past `cap` live ones.
    void emit(const ParticleSettings& settings, const ParticlePose& pose, int count, std::size_t cap, Random& random);
    /// Forgets every live particle; the next emitting step starts with a burst again.
    void clear();
    /// Live particles.
    std::size_t size() const { return live.size(); }
    /// The live particles in world space, for a camera at `eye`.
    ParticleBatch batch(const ParticleSettings& settings, const ParticlePose& pose, const math::Vec3& eye) const;

private:
    struct Particle {
        /// In the emitter's space for ParticleSpace::Local, else in the world.
        math::Vec3 position;
        math::Vec3 velocity;
        float age;
        float lifetime;
    };

    void advance(const ParticleSettings& settings, const ParticlePose& pose, float dt);
    /// Adds `count` particles whose origins are spread from `from` to the pose's position.
    void spawn(const ParticleSettings& settings, const ParticlePose& pose, const math::Vec3& from, int count,
               std::size_t cap, Random& random);
    /// How many whole particles `carry` holds once `amount` is added; it keeps the fraction.
    static int take(float& carry, float amount);

    std::vector<Particle> live;
    float rateCarry = 0.0f;
    float distanceCarry = 0.0f;
    float sinceBurst = 0.0f;
    bool wasEmitting = false;
    bool placed = false;
    math::Vec3 lastPosition{0.0f};
};

} // namespace hari

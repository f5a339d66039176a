/*
 * Connects a particle simulation to the component life cycle: the component passes itself as the
 * settings, along with its pose, its particle limit and its random sequence. Play and Stop only
 * change a flag that the next onAfterUpdate hands to the simulation, while Emit and Clear act on
 * the particles at once.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHost.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace hari {

// A negative seed wraps round to a large unsigned value, so -1 seeds with 4294967295.
void ParticleEmitter::onCreate() { random.seed(static_cast<std::uint32_t>(seed)); }

void ParticleEmitter::onAfterUpdate() {
    particles.step(*this, pose(), services().time.deltaTime, emitting, cap(), random);
}

void ParticleEmitter::onDisable() { particles.clear(); }

void ParticleEmitter::Play() { emitting = true; }

void ParticleEmitter::Stop() { emitting = false; }

// Works while emitting is off too, and shares the random sequence with the frame steps.
void ParticleEmitter::Emit(int count) { particles.emit(*this, pose(), count, cap(), random); }

void ParticleEmitter::Clear() { particles.clear(); }

std::size_t ParticleEmitter::cap() const {
    // Both factors are held at 0 or above, since a negative product would turn into a huge
    // unsigned limit. Halves round up: 25 particles at a scale of 0.5 allow 13.
    const float scale = std::max(0.0f, host().state<ParticleBudget>().scale);
    return static_cast<std::size_t>(std::lround(static_cast<float>(std::max(0, maxParticles)) * scale));
}

// Only position and rotation are passed on; the object's scale is not part of the pose.
ParticlePose ParticleEmitter::pose() const { return {gameObject().position(), gameObject().rotation()}; }

// A lifetime of 0 fails its check, while a maxParticles of 0 passes and makes the cap 0.
void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
    using E = ParticleEmitter;
    t.field("shape", &E::shape)
        .field("radius", &E::radius)
        .field("angle", &E::angle)
        .field("boxSize", &E::boxSize)
        .field("rate", &E::rate)
        .field("rateOverDistance", &E::rateOverDistance)
        .field("burstCount", &E::burstCount)
        .field("burstInterval", &E::burstInterval)
        .field("lifetime", &E::lifetime)
        .field("lifetimeSpread", &E::lifetimeSpread)
        .field("speed", &E::speed)
        .field("speedSpread", &E::speedSpread)
        .field("gravity", &E::gravity)
        .field("drag", &E::drag)
        .field("startSize", &E::startSize)
        .field("endSize", &E::endSize)
        .field("startColor", &E::startColor)
        .field("endColor", &E::endColor)
        .field("fadeIn", &E::fadeIn)
        .field("texture", &E::texture)
        .field("blend", &E::blend)
        .field("space", &E::space)
        .field("maxParticles", &E::maxParticles)
        .field("seed", &E::seed)
        .field("emitting", &E::emitting)
        .view("live", [](const E& e) { return e.liveCount(); })
        .check("lifetime", [](const E& e) { return e.lifetime > 0.0f ? std::string() : "must be above 0"; })
        .check("maxParticles", [](const E& e) { return e.maxParticles >= 0 ? std::string() : "must not be negative"; })
        .operation("Play", &E::Play)
        .operation("Stop", &E::Stop)
        .operation("Emit", &E::Emit)
        .operation("Clear", &E::Clear);
}

} // namespace hari

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSimulation.h"

namespace hari {

/// The share of every emitter's `maxParticles` the quality preset in use allows; the world sets
/// it from the preset each frame.
struct ParticleBudget {
    float scale = 1.0f;
};

/// Makes and moves particles drawn as billboards facing the camera, one instanced draw per
/// emitter. It steps after every component's update by the frame's game time and its own seeded
/// random sequence, so a headless run repeats exactly.
class ParticleEmitter final : public Component, public ParticleSettings {
public:
    /// New particles come while this is set (a burst when it becomes set); live ones always
    /// play out.
    bool emitting = true;

    /// Starts the random sequence from `seed`.
    void onCreate() override;
    void onAfterUpdate() override;
    /// A switched-off emitter's particles vanish with it.
    void onDisable() override;

    /// Starts emitting (with a burst).
    void Play();
    /// Stops emitting; live particles play out.
    void Stop();
    /// Adds `count` particles at once (a hit's sparks).
    void Emit(int count);
    /// Forgets every live particle.
    void Clear();

    /// Live particles now.
    std::size_t liveCount() const { return particles.size(); }
    /// Most live particles the quality preset allows this emitter.
    std::size_t cap() const;
    /// Where the emitter is this frame.
    ParticlePose pose() const;
    /// The live particles in world space, for a camera at `eye`.
    ParticleBatch batch(const math::Vec3& eye) const { return particles.batch(*this, pose(), eye); }

    static void describe(TypeBuilder<ParticleEmitter>& t);

private:
    ParticleSimulation particles;
    Random random;
};

} // namespace hari

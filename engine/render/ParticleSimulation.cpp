/*
 * Moves one emitter's particles through time, adds new ones and packs them as floats for drawing.
 * A step ages and moves the live list first, then turns rate, distance travelled and bursts into
 * one count for spawn; a direct emit goes straight to spawn and leaves the carries and burst clock
 * alone. Batching only reads the list, but needs the pose because local particles are stored in
 * the emitter's axes. Fractions of particles, burst time and the last position persist between
 * steps until a clear makes the next one start afresh.
 */
#include "engine/render/ParticleSimulation.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace hari {

namespace {

constexpr float earthPull = 9.81f;
/// Farther than this in one frame the emitter was placed, not moved: no trail of particles
/// fills the jump.
constexpr float jumpDistance = 3.0f;

// Equal slices of z cover equal areas of a unit sphere, so a uniform z and a uniform turn favour
// no direction; two uniform angles would crowd the poles.
math::Vec3 anyDirection(Random& random) {
    const float z = random.range(-1.0f, 1.0f);
    const float turn = random.range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(turn), r * std::sin(turn), z};
}

/// A start point and a unit direction in the emitter's own axes (forward is +z).
std::pair<math::Vec3, math::Vec3> startOf(const ParticleSettings& s, Random& random) {
    switch (s.shape) {
    case ParticleShape::Point: return {math::Vec3(0.0f), anyDirection(random)};
    case ParticleShape::Sphere: {
        const math::Vec3 out = anyDirection(random);
        // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a draw
        // of 0.125 lands at half the radius, which encloses an eighth of the volume.
        return {out * (s.radius * std::cbrt(random.value())), out};
    }
    case ParticleShape::Cone: {
        const float turn = random.range(0.0f, glm::two_pi<float>());
        // The square root does for the disc's area what a cube root does for a ball: a draw of
        // 0.25 gives half the radius.
        const float r = s.radius * std::sqrt(random.value());
        const float cosMax = std::cos(glm::radians(std::clamp(s.angle, 0.0f, 90.0f)));
        // Drawing the cosine rather than the angle spreads directions evenly over the cap. The
        // angle is measured from the axis, so 90 degrees fills the whole forward half.
        const float cosTilt = random.range(cosMax, 1.0f);
        const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
        const float spin = random.range(0.0f, glm::two_pi<float>());
        return {{r * std::cos(turn), r * std::sin(turn), 0.0f},
                {sinTilt * std::cos(spin), sinTilt * std::sin(spin), cosTilt}};
    }
    case ParticleShape::Box: {
        const math::Vec3 at{random.range(-0.5f, 0.5f), random.range(-0.5f, 0.5f), random.range(-0.5f, 0.5f)};
        return {at * s.boxSize, math::Vec3(0.0f, 0.0f, 1.0f)};
    }
    }
    return {math::Vec3(0.0f), math::Vec3(0.0f, 0.0f, 1.0f)};
}

math::Vec3 worldOf(const ParticleSettings& s, const ParticlePose& pose, const math::Vec3& p) {
    return s.space == ParticleSpace::Local ? pose.position + pose.rotation * p : p;
}

} // namespace

int ParticleSimulation::take(float& carry, float amount) {
    // A carry of 0.7 plus 0.6 returns 1 and keeps 0.3, so low rates still emit at high frame
    // rates. A negative amount adds nothing.
    carry += std::max(0.0f, amount);
    const float whole = std::floor(carry);
    carry -= whole;
    return static_cast<int>(whole);
}

void ParticleSimulation::step(const ParticleSettings& settings, const ParticlePose& pose, float dt, bool emitting,
                              std::size_t cap, Random& random) {
    // Runs before spawning, so expired particles free room under the cap and new ones start at age
    // zero, unmoved.
    advance(settings, pose, dt);
    const bool jumped = !placed || glm::distance(lastPosition, pose.position) > jumpDistance;
    // After a jump both ends are the present position, which also makes the distance moved zero,
    // so no distance particles are added.
    const math::Vec3 from = jumped ? pose.position : lastPosition;
    if (emitting) {
        const float moved = glm::distance(from, pose.position);
        int count = take(rateCarry, settings.rate * dt) + take(distanceCarry, settings.rateOverDistance * moved);
        if (!wasEmitting) {
            count += settings.burstCount;
            sinceBurst = 0.0f;
        } else if (settings.burstInterval > 0.0f) {
            // A long frame catches up on its bursts: with an interval of 0.5, a clock of 0.1 and a
            // dt of 1.2, two bursts are added and 0.3 stays. A zero interval would never leave
            // this loop, hence the test before it.
            for (sinceBurst += dt; sinceBurst >= settings.burstInterval; sinceBurst -= settings.burstInterval)
                count += settings.burstCount;
        }
        spawn(settings, pose, from, count, cap, random);
    }
    wasEmitting = emitting;
    placed = true;
    // Recorded even while not emitting, so starting again does not draw a trail from where
    // emission stopped.
    lastPosition = pose.position;
}

void ParticleSimulation::emit(const ParticleSettings& settings, const ParticlePose& pose, int count, std::size_t cap,
                              Random& random) {
    spawn(settings, pose, pose.position, count, cap, random);
}

void ParticleSimulation::clear() {
    live.clear();
    rateCarry = distanceCarry = sinceBurst = 0.0f;
    wasEmitting = false;
    placed = false;
}

void ParticleSimulation::advance(const ParticleSettings& settings, const ParticlePose& pose, float dt) {
    const math::Vec3 worldPull{0.0f, -earthPull * settings.gravity, 0.0f};
    // Particles of a local emitter turn with it, so the world's down is turned into its axes.
    const math::Vec3 pull =
        settings.space == ParticleSpace::Local ? glm::inverse(pose.rotation) * worldPull : worldPull;
    // A drag of 2 over 0.1 seconds keeps 0.8 of the velocity. The floor at zero stops particles in
    // a long frame instead of reversing them.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : live) {
        p.age += dt;
        p.velocity = (p.velocity + pull * dt) * keep;
        p.position += p.velocity * dt;
    }
    // Order is kept, so the same steps leave the same list whatever expired.
    std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSimulation::spawn(const ParticleSettings& settings, const ParticlePose& pose, const math::Vec3& from,
                               int count, std::size_t cap, Random& random) {
    // Particles that do not fit under the cap are dropped, not owed to a later step.
    for (int i = 0; i < count && live.size() < cap; ++i) {
        auto [at, direction] = startOf(settings, random);
        const float speed = settings.speed * (1.0f - std::clamp(settings.speedSpread, 0.0f, 1.0f) * random.value());
        const float lifetime =
            settings.lifetime * (1.0f - std::clamp(settings.lifetimeSpread, 0.0f, 1.0f) * random.value());
        Particle p{at, direction * speed, 0.0f, lifetime};
        // Local particles keep the emitter's axes and get their world place in batch. For world
        // ones, a count of four puts origins at a quarter, half, three quarters and the end of the
        // way.
        if (settings.space == ParticleSpace::World) {
            // Origins spread along the way the emitter came this frame, so a fast mover leaves
            // an even stream rather than clumps at each frame's position.
            const math::Vec3 origin =
                glm::mix(from, pose.position, static_cast<float>(i + 1) / static_cast<float>(count));
            p.position = origin + pose.rotation * at;
            p.velocity = pose.rotation * p.velocity;
        }
        // batch divides by the lifetime, so a zero one must not enter the list.
        if (p.lifetime > 0.0f)
            live.push_back(p);
    }
}

ParticleBatch ParticleSimulation::batch(const ParticleSettings& settings, const ParticlePose& pose,
                                        const math::Vec3& eye) const {
    ParticleBatch out;
    out.texture = settings.texture;
    out.additive = settings.blend == ParticleBlend::Additive;
    std::vector<std::size_t> order(live.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Additive blending sums to the same result in any order, so only the other kind pays for
    // sorting. Indices are sorted, leaving the live list as it is.
    if (!out.additive) {
        std::vector<float> far(live.size());
        for (std::size_t i = 0; i < live.size(); ++i) {
            const math::Vec3 d = worldOf(settings, pose, live[i].position) - eye;
            far[i] = glm::dot(d, d);
        }
        // Squared distances sort like true ones, and a stable sort keeps equally far particles in
        // list order, so they do not swap from frame to frame.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return far[a] > far[b]; });
    }
    out.instances.reserve(live.size() * ParticleBatch::stride);
    for (std::size_t i : order) {
        const Particle& p = live[i];
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const math::Vec3 at = worldOf(settings, pose, p.position);
        math::Color colour = glm::mix(settings.startColor, settings.endColor, t);
        // The fade is a share of the lifetime: at 0.25, a particle a tenth through its life has
        // 0.4 of its opacity.
        if (settings.fadeIn > 0.0f)
            colour.w *= std::min(1.0f, t / settings.fadeIn);
        const float size = glm::mix(settings.startSize, settings.endSize, t);
        out.instances.insert(out.instances.end(), {at.x, at.y, at.z, size, colour.x, colour.y, colour.z, colour.w});
    }
    return out;
}

} // namespace hari

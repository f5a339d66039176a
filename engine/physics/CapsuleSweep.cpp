#include "engine/physics/CapsuleSweep.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCast.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/ColliderProxy.h"

#include <algorithm>
#include <cmath>

namespace hari {

namespace {

// Gap kept between the capsule and what it touched, so the next sweep starts clear of it;
// Bullet's sweeps report shapes closer than about 0.001 as touching at once.
constexpr btScalar skin = 0.005f;
constexpr int maxSlides = 4;
constexpr btScalar shortest = 1e-5f;
// A contact whose normal points down at least this much is a ceiling.
constexpr btScalar ceilingNormal = -0.5f;
// How far past a rounded contact the surface under it is looked for.
constexpr btScalar probeReach = 0.02f;
constexpr btScalar probeHeight = 0.05f;
// A landing leaves the capsule a skin above flat ground and skin / cos(slope) above a slope,
// so a down pass shorter than that would end in the air. Looking this much further down finds
// ground as steep as 60 degrees that the capsule still stands on.
constexpr btScalar groundReach = 2.0f * skin;

const ColliderProxy* proxyOf(const btCollisionObject* object) {
    return static_cast<const ColliderProxy*>(object->getUserPointer());
}

btVector3 horizontal(const btVector3& v) { return {v.x(), 0.0f, v.z()}; }

btVector3 lower(btVector3 a, const btVector3& b) {
    a.setMin(b);
    return a;
}

btVector3 upper(btVector3 a, const btVector3& b) {
    a.setMax(b);
    return a;
}

bool usable(const btVector3& normal) {
    const btScalar length = normal.length2();
    return std::isfinite(length) && length > 1e-8f;
}

// The nearest solid collider the capsule moves into. A contact it only grazes or moves away
// from does not block it, so a capsule resting on the floor walks off freely.
class NearestBlocker final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    NearestBlocker(const ColliderProxy& self, const btVector3& from, const btVector3& to, const btVector3& extent)
        : ClosestConvexResultCallback(from, to), self(self), direction((to - from).normalized()), radius(extent.x()),
          low(lower(from, to) - extent), high(upper(from, to) + extent) {}

    // The broad phase pads every box; checking the exact bounds first spares the narrow phase
    // most of what a capsule walks past, the floor under a sideways step above all.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ColliderProxy* other = proxyOf(object);
        if (!other || other == &self || other->trigger || other->owner == self.owner)
            return false;
        btVector3 otherLow, otherHigh;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), otherLow, otherHigh);
        return TestAabbAgainstAabb2(low, high, otherLow - btVector3(reach, reach, reach),
                                    otherHigh + btVector3(reach, reach, reach));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A sweep that starts inside another shape has no contact normal to speak of.
        normal = usable(normal) ? normal.normalized() : awayFrom(*result.m_hitCollisionObject);
        if (normal.dot(direction) > -1e-4f)
            return m_closestHitFraction;
        result.m_hitNormalLocal = normal;
        if (!std::isfinite(result.m_hitPointLocal.length2()))
            result.m_hitPointLocal = m_convexFromWorld - normal * radius;
        return ClosestConvexResultCallback::addSingleResult(result, true);
    }

    /// A contact found without Bullet's help, kept when it blocks and is the nearest so far.
    void offer(const btCollisionObject& object, const CapsuleCast::Contact& contact) {
        if (!(contact.fraction < m_closestHitFraction) || !usable(contact.normal) ||
            contact.normal.dot(direction) > -1e-4f)
            return;
        m_closestHitFraction = contact.fraction;
        m_hitNormalWorld = contact.normal;
        m_hitPointWorld = contact.point;
        m_hitCollisionObject = &object;
    }

private:
    btVector3 awayFrom(const btCollisionObject& other) const {
        const btVector3 apart = horizontal(m_convexFromWorld - other.getWorldTransform().getOrigin());
        return usable(apart) ? apart.normalized() : -direction;
    }

    static constexpr btScalar reach = 1e-3f;

    const ColliderProxy& self;
    btVector3 direction;
    btScalar radius;
    btVector3 low, high;
};

// Every collider whose bounds the swept capsule reaches, met by an exact cast where one is
// known and by Bullet's sweep otherwise.
class SweepCandidates final : public btBroadphaseAabbCallback {
public:
    SweepCandidates(NearestBlocker& nearest, const CapsuleCast& cast, const btConvexShape& shape, const btVector3& from,
                    const btVector3& to)
        : nearest(nearest), cast(cast), shape(shape), from(bullet::pose(from)), to(bullet::pose(to)) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (!nearest.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        CapsuleCast::Contact contact;
        switch (cast.against(proxyOf(object)->shape, object->getWorldTransform(), contact)) {
        case CapsuleCast::Outcome::Miss: break;
        case CapsuleCast::Outcome::Hit: nearest.offer(*object, contact); break;
        case CapsuleCast::Outcome::Unsolved:
            btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                                object->getWorldTransform(), nearest, 0.0f);
            break;
        }
        return true;
    }

private:
    NearestBlocker& nearest;
    const CapsuleCast& cast;
    const btConvexShape& shape;
    btTransform from;
    btTransform to;
};

// The face of one collider below a point.
class SurfaceBelow final : public btCollisionWorld::ClosestRayResultCallback {
public:
    SurfaceBelow(const ColliderProxy& target, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), target(target) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) == &target;
    }

private:
    const ColliderProxy& target;
};

} // namespace

CapsuleSweep::CapsuleSweep(btCollisionWorld& world, const btConvexShape& shape, const ColliderProxy& self,
                           const Settings& settings)
    : world(world), shape(shape), self(self), settings(settings) {}

CapsuleSweep::Result CapsuleSweep::move(const btVector3& start, const btVector3& offset, bool mayStep) const {
    Attempt plain = attempt(start, offset, 0.0f);
    const btVector3 across = horizontal(offset);
    if (!mayStep || settings.stepOffset <= 0.0f || across.length() < shortest ||
        !(plain.flags & CharacterCapsule::sides))
        return plain;
    Attempt stepped = attempt(start, offset, settings.stepOffset);
    const btVector3 heading = across.normalized();
    const bool further = (stepped.position - start).dot(heading) > (plain.position - start).dot(heading) + 1e-4f;
    const btScalar highestStep = start.y() - settings.halfHeight + settings.stepOffset + 1e-3f;
    const bool standing = !stepped.landed || (!stepped.landedSteep && stepped.supportHeight <= highestStep);
    return further && standing ? stepped : plain;
}

CapsuleSweep::Attempt CapsuleSweep::attempt(const btVector3& start, const btVector3& offset, float stepUp) const {
    Attempt run;
    run.position = start;
    const btScalar upward = std::max<btScalar>(offset.y(), 0.0f);
    const btScalar downward = std::max<btScalar>(-offset.y(), 0.0f);
    if (stepUp + upward > 0.0f)
        rise(run, stepUp + upward, upward > 0.0f);
    const btScalar lifted = std::clamp<btScalar>(run.position.y() - start.y(), 0.0f, stepUp);
    // The round bottom rides over low edges like a slope; anything met higher than a step
    // above the feet is a wall.
    const btScalar ride = settings.radius * (1.0f - std::max(settings.walkableCos, 0.0f));
    const btScalar highestStep =
        start.y() - settings.halfHeight + std::max<btScalar>(settings.stepOffset, ride) + 1e-3f;
    slide(run, horizontal(offset), highestStep);
    if (lifted + downward > 0.0f)
        settle(run, btVector3(0.0f, -(lifted + downward), 0.0f));
    return run;
}

void CapsuleSweep::rise(Attempt& run, float height, bool reportCeiling) const {
    btVector3 delta(0.0f, height, 0.0f);
    std::optional<Hit> hit = advance(run.position, delta);
    if (hit && reportCeiling) {
        run.flags |= CharacterCapsule::above;
        run.hits.push_back(*hit);
    }
}

void CapsuleSweep::slide(Attempt& run, btVector3 delta, float highestStep) const {
    const btVector3 wanted = delta;
    for (int i = 0; i < maxSlides; ++i) {
        std::optional<Hit> hit = advance(run.position, delta);
        if (!hit)
            return;
        run.hits.push_back(*hit);
        btVector3 across = hit->normal;
        const bool climbs = walkable(hit->normal) && hit->point.y() <= highestStep;
        if (!climbs) {
            run.flags |= hit->normal.y() < ceilingNormal ? CharacterCapsule::above : CharacterCapsule::sides;
            // Too steep to climb: slide along it as along an upright wall.
            const btVector3 flat = horizontal(hit->normal);
            if (flat.length() > 1e-4f)
                across = flat.normalized();
        }
        const btScalar into = delta.dot(across);
        // Up walkable ground the move keeps its headway and rises with the ground.
        if (into < 0.0f)
            delta -= climbs ? btVector3(0.0f, into / across.y(), 0.0f) : across * into;
        if (delta.dot(wanted) <= 0.0f)
            return;
    }
}

void CapsuleSweep::settle(Attempt& run, btVector3 delta) const {
    for (int i = 0; i < maxSlides; ++i) {
        std::optional<Hit> hit = advance(run.position, delta);
        if (!hit)
            hit = groundWithinReach(run.position);
        if (!hit)
            return;
        run.hits.push_back(*hit);
        run.flags |= hit->normal.y() > 1e-3f ? CharacterCapsule::below : CharacterCapsule::sides;
        const Support support = supportAt(*hit, run.position);
        run.landed = true;
        run.landedSteep = !walkable(support.normal);
        run.supportHeight = support.height;
        // Whatever comes to rest on the ground stays there, steep or not: the down pass carries
        // the press that keeps a character on its slope, and sliding that along a steep face
        // would run it down far faster than its mover asked. Moving down a steep slope is the
        // mover's to ask for; only a wall it merely grazes lets the fall go on.
        if (hit->normal.y() > 1e-3f)
            return;
    }
}

// Ground just under the end of a down pass holds the capsule as if the pass had reached it, so
// a mover pulled down by less than the skin each step stays grounded on every step.
std::optional<CapsuleSweep::Hit> CapsuleSweep::groundWithinReach(btVector3& position) const {
    btVector3 probe = position;
    btVector3 reach(0.0f, -groundReach, 0.0f);
    std::optional<Hit> hit = advance(probe, reach);
    if (!hit || hit->normal.y() <= 1e-3f)
        return std::nullopt;
    position = probe;
    return hit;
}

std::optional<CapsuleSweep::Hit> CapsuleSweep::advance(btVector3& position, btVector3& delta) const {
    const btScalar length = delta.length();
    if (length < shortest) {
        delta.setZero();
        return std::nullopt;
    }
    const btVector3 direction = delta / length;
    const btVector3 target = position + delta;
    const btVector3 extent(settings.radius, settings.halfHeight, settings.radius);
    NearestBlocker nearest(self, position, target, extent);
    const CapsuleCast cast(position, delta, settings.radius, settings.halfHeight - settings.radius);
    SweepCandidates candidates(nearest, cast, shape, position, target);
    world.getBroadphase()->aabbTest(lower(position, target) - extent, upper(position, target) + extent, candidates);
    if (!nearest.hasHit()) {
        position = target;
        delta.setZero();
        return std::nullopt;
    }
    const btScalar travel = nearest.m_closestHitFraction * length;
    const btVector3 normal = nearest.m_hitNormalWorld.normalized();
    position += direction * travel + gap(normal);
    delta = direction * (length - travel);
    return Hit{proxyOf(nearest.m_hitCollisionObject), nearest.m_hitPointWorld, normal, direction};
}

// On walkable ground the gap is opened straight up, so walking up or down a slope loses no
// headway to stepping back along the slope's normal at every contact.
btVector3 CapsuleSweep::gap(const btVector3& normal) const {
    if (walkable(normal) && normal.y() > 1e-3f)
        return {0.0f, skin / normal.y(), 0.0f};
    return normal * skin;
}

// A capsule resting on an edge touches it with its round bottom, so the contact normal leans
// whatever the faces do. The face just past the contact tells a ledge from a steep slope.
CapsuleSweep::Support CapsuleSweep::supportAt(const Hit& hit, const btVector3& centre) const {
    if (walkable(hit.normal))
        return {hit.normal, hit.point.y()};
    btVector3 away = horizontal(hit.point - centre);
    away = away.length() > 1e-4f ? away.normalized() * probeReach : btVector3(0.0f, 0.0f, 0.0f);
    const btVector3 from = hit.point + away + btVector3(0.0f, probeHeight, 0.0f);
    const btVector3 to = from - btVector3(0.0f, 2.0f * probeHeight, 0.0f);
    SurfaceBelow surface(*hit.other, from, to);
    world.rayTest(from, to, surface);
    if (!surface.hasHit())
        return {hit.normal, hit.point.y()};
    return {surface.m_hitNormalWorld.normalized(), surface.m_hitPointWorld.y()};
}

} // namespace hari

/*
 * Runs collider registration, simulation steps, capsule moves and spatial queries on top of one
 * BulletWorld. add and remove give a collider its proxy and take it back. A step simulates,
 * gathers contacts from Bullet and from the capsules' last moves, then lets ContactTracker call
 * the components. Capsule moves sweep at once and leave their touches on the proxy for the next
 * step to collect. beginStep opens the phase in which stepTime returns the fixed step, and step
 * closes it.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CapsuleHitListener.h"
#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/NearestRay.h"
#include "engine/physics/SceneOrder.h"

#include <algorithm>
#include <cmath>

namespace hari {

using bullet::fromBt;
using bullet::toBt;

namespace {

// Rays without an end stop here; much longer ones lose centimetres to float precision.
constexpr float longestRay = 10000.0f;

const ColliderProxy* proxyOf(const btCollisionObject* object) {
    return static_cast<const ColliderProxy*>(object->getUserPointer());
}

// Collects the distinct colliders touching a probe. needsCollision turns away objects without a
// proxy, so addSingleResult can use the proxy unchecked.
class Overlaps final : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(const btCollisionObject& probe, const QueryFilter& filter) : probe(probe), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* p = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return p && (filter.hitTriggers || !p->trigger) && p->object != filter.ignore;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        // Bullet also reports near misses with a positive distance; these do not count as
        // overlaps.
        if (point.getDistance() > 0.0f)
            return 0.0f;
        const btCollisionObject* other =
            first->getCollisionObject() == &probe ? second->getCollisionObject() : first->getCollisionObject();
        Collider* collider = proxyOf(other)->collider;
        if (std::find(found.begin(), found.end(), collider) == found.end())
            found.push_back(collider);
        return 0.0f;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& probe;
    QueryFilter filter;
};

CapsuleSweep::Settings sweepSettings(const CharacterCapsule& capsule, const ColliderShape& shape) {
    CapsuleSweep::Settings settings;
    settings.radius = shape.size.x;
    // A height below the diameter is raised to it: radius 0.5 and height 0.6 give a half height of
    // 0.5, a sphere.
    settings.halfHeight = std::max(shape.size.y, 2.0f * shape.size.x) * 0.5f;
    settings.walkableCos = std::cos(glm::radians(capsule.slopeLimit));
    settings.stepOffset = capsule.stepOffset;
    return settings;
}

// Listeners are gathered before the first call, so one that adds components or disables
// others mid-report still sees a consistent list.
void report(CharacterCapsule& capsule, const std::vector<CapsuleSweep::Hit>& hits) {
    if (hits.empty())
        return;
    std::vector<Ref<Component>> listeners;
    for (const auto& part : capsule.gameObject().components())
        if (dynamic_cast<CapsuleHitListener*>(part.get()))
            listeners.emplace_back(part.get());
    for (const CapsuleSweep::Hit& hit : hits) {
        const CapsuleHit contact{&capsule,          hit.other->collider, hit.other->object,
                                 fromBt(hit.point), fromBt(hit.normal),  fromBt(hit.direction)};
        // Checked again for each hit, as an earlier call may have destroyed or disabled the
        // listener.
        for (const Ref<Component>& ref : listeners)
            if (Component* c = ref.get(); c && c->isActiveAndEnabled())
                dynamic_cast<CapsuleHitListener&>(*c).onCapsuleHit(contact);
    }
}

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(ObjectHost& world) : contacts(world) {}

    // Bullet's contact manifolds, then what each capsule's last move touched.
    void gatherContacts() {
        const btCollisionDispatcher& dispatcher = bullet.dispatcher();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            if (manifold.getNumContacts() == 0)
                continue;
            // The deepest point has the lowest signed distance: of 0.01, -0.02 and -0.005 it is
            // the second.
            int deepest = 0;
            for (int c = 1; c < manifold.getNumContacts(); ++c)
                if (manifold.getContactPoint(c).getDistance() < manifold.getContactPoint(deepest).getDistance())
                    deepest = c;
            const btManifoldPoint& point = manifold.getContactPoint(deepest);
            // Bullet's normal on B points from B toward A, the direction touch expects with body 0
            // as a and body 1 as b.
            contacts.touch(*proxyOf(manifold.getBody0()), *proxyOf(manifold.getBody1()), point.getDistance(),
                           fromBt(point.getPositionWorldOnB()), fromBt(point.m_normalWorldOnB));
        }
        // Touches outlive the move, so a capsule standing still keeps its pairs. The serial check
        // drops a collider that has left or registered again since.
        for (const auto& proxy : bullet.proxies())
            for (const CapsuleTouch& touch : proxy->touches)
                if (const Collider* other = touch.other.get();
                    other && other->proxy && other->proxy->serial == touch.serial)
                    contacts.touch(*proxy, *other->proxy, 0.0f, touch.point, touch.normal);
    }

    int moveCapsule(ColliderProxy& p, const math::Vec3& offset, float dt) {
        bullet.refresh(p);
        CharacterCapsule& capsule = *p.capsule;
        GameObject& object = *p.object;
        const math::Vec3 start = capsule.worldCenter();
        // Kept to turn the swept centre back into an object position: object at y 0, centre at y 1
        // and an end at y 1.3 put the object at y 0.3.
        const math::Vec3 toCentre = start - object.position();
        bullet.place(p, bullet::pose(toBt(start)));
        const CapsuleSweep sweep(bullet.dynamics(), static_cast<const btConvexShape&>(*p.bulletShape), p,
                                 sweepSettings(capsule, p.shape));
        // Takes the grounded state of the last move, so it has to run before isGrounded is
        // overwritten below.
        const CapsuleSweep::Result result = sweep.move(toBt(start), toBt(offset), capsule.isGrounded);
        const math::Vec3 end = fromBt(result.position);
        object.setPosition(end - toCentre);
        bullet.place(p, bullet::pose(result.position));
        capsule.collisionFlags = result.flags;
        capsule.isGrounded = (result.flags & CharacterCapsule::below) != 0;
        // From the distance covered, not the one asked for: 0.04 covered of 0.1 asked in 0.02 s is
        // 2 units per second.
        capsule.velocity = dt > 0.0f ? (end - start) / dt : math::Vec3(0.0f);
        p.touches.clear();
        for (const CapsuleSweep::Hit& hit : result.hits)
            p.touches.push_back({hit.other->collider, hit.other->serial, fromBt(hit.point), fromBt(hit.normal)});
        // Comes last so listeners see the finished pose, flags, velocity and touches. Returning
        // the local result keeps the answer unaffected if a listener moves the capsule again.
        report(capsule, result.hits);
        return result.flags;
    }

    std::optional<RaycastHit> ray(const btVector3& from, const btVector3& to, float length, const QueryFilter& filter) {
        // Bullet's broad phase keeps two trees, one for recently moved objects and one for settled
        // ones, and both have to be searched. They share rayStack, so casts must not run at the
        // same time.
        NearestRay nearest(from, to, filter);
        nearest.search(bullet.broadphase().m_sets[0], rayStack);
        nearest.search(bullet.broadphase().m_sets[1], rayStack);
        if (!nearest.hit)
            return std::nullopt;
        const ColliderProxy& p = *nearest.hit;
        return RaycastHit{p.collider, p.object, fromBt(from.lerp(to, nearest.fraction)), fromBt(nearest.normal),
                          nearest.fraction * length};
    }

    BulletWorld bullet;
    ContactTracker contacts;
    NearestRay::Stack rayStack;
    bool stepping = false;
};

PhysicsWorld::PhysicsWorld(ObjectHost& world) : world(world), impl(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

math::Vec3 PhysicsWorld::gravity() const { return fromBt(impl->bullet.gravity); }

void PhysicsWorld::setGravity(const math::Vec3& acceleration) { impl->bullet.gravity = toBt(acceleration); }

void PhysicsWorld::beginStep() { impl->stepping = true; }

// `stepping` stays set through deliver, so a capsule moved from a contact handler uses the fixed
// step.
void PhysicsWorld::step(float dt) {
    impl->stepping = true;
    impl->bullet.step(dt);
    impl->gatherContacts();
    impl->contacts.deliver();
    impl->stepping = false;
}

float PhysicsWorld::stepTime() const { return impl->stepping ? Time::fixedDeltaTime : world.services().time.deltaTime; }

std::optional<RaycastHit> PhysicsWorld::raycast(const math::Vec3& origin, const math::Vec3& direction,
                                                float maxDistance, const QueryFilter& filter) const {
    const float length = glm::length(direction);
    // The negated comparison also turns away a NaN distance.
    if (length <= 0.0f || !(maxDistance > 0.0f))
        return std::nullopt;
    const float reach = std::min(maxDistance, longestRay);
    // The direction need not be unit length: (0, 0, 5) with maxDistance 20 ends 20 units along z,
    // and an infinite maxDistance ends at longestRay.
    return impl->ray(toBt(origin), toBt(origin + direction / length * reach), reach, filter);
}

std::optional<RaycastHit> PhysicsWorld::linecast(const math::Vec3& from, const math::Vec3& to,
                                                 const QueryFilter& filter) const {
    const float length = glm::length(to - from);
    if (length <= 0.0f)
        return std::nullopt;
    return impl->ray(toBt(from), toBt(to), length, filter);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const math::Vec3& center, float radius,
                                                   const QueryFilter& filter) const {
    if (!(radius > 0.0f))
        return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(bullet::pose(toBt(center)));
    Overlaps overlaps(probe, filter);
    impl->bullet.dynamics().contactTest(&probe, overlaps);
    std::vector<Collider*>& found = overlaps.found;
    // Scene order replaces the order in which Bullet found the colliders, so results repeat from
    // run to run.
    if (found.size() > 1) {
        std::vector<const GameObject*> objects;
        objects.reserve(found.size());
        for (const Collider* c : found)
            objects.push_back(&c->gameObject());
        const SceneOrder scene(world, objects);
        std::sort(found.begin(), found.end(),
                  [&](const Collider* a, const Collider* b) { return scene.of(a) < scene.of(b); });
    }
    // `found` is a reference, so a plain return would copy the vector.
    return std::move(found);
}

std::size_t PhysicsWorld::colliderCount() const { return impl->bullet.proxies().size(); }

void PhysicsWorld::add(Collider& collider) {
    if (!collider.proxy)
        collider.proxy = &impl->bullet.add(collider);
}

// The proxy leaves Bullet first, so the exits it reports see a consistent world.
void PhysicsWorld::remove(Collider& collider) {
    if (!collider.proxy)
        return;
    const std::unique_ptr<ColliderProxy> gone = impl->bullet.remove(*collider.proxy);
    // Cleared before the exits go out, so handlers see the collider as out of the world and a
    // nested remove returns at once. `gone` keeps the record alive for forget.
    collider.proxy = nullptr;
    impl->contacts.forget(*gone);
}

void PhysicsWorld::bodyChanged(GameObject& object) { impl->bullet.rebuildInside(object); }

int PhysicsWorld::moveCapsule(CharacterCapsule& capsule, const math::Vec3& offset) {
    // Without a proxy there is no shape to sweep: the offset is dropped and 0, no flags, is
    // returned.
    if (!capsule.proxy) {
        log::warning("CharacterCapsule of '{}' cannot move: it is not enabled on an active object",
                     capsule.gameObject().name);
        return 0;
    }
    return impl->moveCapsule(*capsule.proxy, offset, stepTime());
}

} // namespace hari

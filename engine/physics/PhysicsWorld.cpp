#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleHitListener.h"
#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/NearestRay.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SceneOrder.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace hari {

using bullet::fromBt;
using bullet::toBt;
using Kind = ColliderProxy::Kind;

namespace {

// Rays without an end stop here; much longer ones lose centimetres to float precision.
constexpr float longestRay = 10000.0f;
// Colliders added at once (a scene load) beyond which the broad phase is rebuilt in one go,
// and the steps that takes to wait: Bullet moves colliders that keep still into its tree of
// fixed ones two steps after they last moved.
constexpr std::size_t burst = 32;
constexpr int settling = 3;

ColliderProxy* proxyOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
}

ColliderProxy* proxyOf(const btBroadphaseProxy* proxy) {
    return proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

template <typename T>
T* liveComponent(const GameObject& object) {
    for (T* c : object.getComponents<T>())
        if (c->isActiveAndEnabled())
            return c;
    return nullptr;
}

bool inside(const GameObject& object, const GameObject& root) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (at == &root)
            return true;
    return false;
}

bool samePose(const btTransform& a, const btTransform& b) {
    const btScalar reach = 1e-5f * (1.0f + a.getOrigin().length());
    return (a.getOrigin() - b.getOrigin()).length2() <= reach * reach &&
           std::abs(a.getRotation().dot(b.getRotation())) >= 1.0f - 1e-6f;
}

// Which pairs the broad phase keeps; the narrow phase never sees the others.
bool meet(const ColliderProxy& a, const ColliderProxy& b) {
    if (a.owner == b.owner || (!a.moving() && !b.moving()))
        return false;
    if (a.trigger || b.trigger || a.kind == Kind::Dynamic || b.kind == Kind::Dynamic)
        return true;
    // A capsule's solid contacts come from its own moves.
    return !a.capsule && !b.capsule;
}

class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
        const ColliderProxy* a = proxyOf(first);
        const ColliderProxy* b = proxyOf(second);
        return a && b && meet(*a, *b);
    }
};

bool passes(const ColliderProxy* proxy, const QueryFilter& filter) {
    return proxy && (filter.hitTriggers || !proxy->trigger) && proxy->object != filter.ignore;
}

class Overlaps final : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(const btCollisionObject& probe, const QueryFilter& filter) : probe(probe), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(proxyOf(proxy), filter); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        if (point.getDistance() > 0.0f)
            return 0.0f;
        const btCollisionObject* other = first->getCollisionObject() == &probe ? second->getCollisionObject()
                                                                               : first->getCollisionObject();
        if (const ColliderProxy* proxy = proxyOf(other))
            if (std::find(found.begin(), found.end(), proxy->collider) == found.end())
                found.push_back(proxy->collider);
        return 0.0f;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& probe;
    QueryFilter filter;
};

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape) {
    constexpr float thinnest = 1e-4f;
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        return std::make_unique<btBoxShape>(toBt(glm::max(shape.size * 0.5f, math::Vec3(thinnest))));
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(shape.size.x, thinnest));
    case ColliderShape::Kind::Capsule: {
        const float radius = std::max(shape.size.x, thinnest);
        return std::make_unique<btCapsuleShape>(radius, std::max(shape.size.y - 2.0f * radius, 0.0f));
    }
    }
    return nullptr;
}

btRigidBody& rigidOf(ColliderProxy& proxy) { return *btRigidBody::upcast(proxy.bulletObject.get()); }

CapsuleSweep::Settings sweepSettings(const CharacterCapsule& capsule, const ColliderShape& shape) {
    CapsuleSweep::Settings settings;
    settings.radius = shape.size.x;
    settings.halfHeight = std::max(shape.size.y, 2.0f * shape.size.x) * 0.5f;
    settings.walkableCos = std::cos(glm::radians(capsule.slopeLimit));
    settings.stepOffset = capsule.stepOffset;
    return settings;
}

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(World& world) : contacts(world) {
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders sleep, so each step leaves their bounds alone; place() refreshes
        // them when they move.
        dynamics.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        for (const auto& proxy : proxies)
            dynamics.removeCollisionObject(proxy->bulletObject.get());
    }

    void classify(ColliderProxy& p) {
        p.trigger = p.collider->isTrigger;
        p.shape = p.collider->worldShape();
        p.owner = p.object;
        p.body = nullptr;
        p.kind = p.capsule ? Kind::Moving : Kind::Static;
        if (p.capsule)
            return;
        for (GameObject* at = p.object; at; at = at->parent()) {
            if (PhysicsBody* body = liveComponent<PhysicsBody>(*at)) {
                p.owner = at;
                p.body = body;
                p.kinematicBody = body->isKinematic;
                const bool simulate = at == p.object && !body->isKinematic && !p.trigger && !body->simulated;
                p.kind = simulate ? Kind::Dynamic : Kind::Moving;
                if (simulate)
                    body->simulated = &p;
                return;
            }
            if (liveComponent<CharacterCapsule>(*at)) {
                p.owner = at;
                p.kind = Kind::Moving;
                return;
            }
        }
    }

    btTransform poseOf(const ColliderProxy& p) const {
        const math::Quat rotation = p.shape.upright ? math::Quat(1.0f, 0.0f, 0.0f, 0.0f) : p.object->rotation();
        return bullet::pose(p.collider->worldCenter(), rotation);
    }

    void build(ColliderProxy& p) {
        classify(p);
        p.bulletShape = makeShape(p.shape);
        p.pose = poseOf(p);
        if (p.kind == Kind::Dynamic)
            buildBody(p);
        else
            buildObject(p);
    }

    void buildBody(ColliderProxy& p) {
        p.mass = p.body->mass;
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        p.bulletShape->calculateLocalInertia(p.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, p.bulletShape.get(), inertia);
        info.m_startWorldTransform = p.pose;
        auto body = std::make_unique<btRigidBody>(info);
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setUserPointer(&p);
        btRigidBody* raw = body.get();
        p.bulletObject = std::move(body);
        dynamics.addRigidBody(raw, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        applyBody(p);
    }

    void buildObject(ColliderProxy& p) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(p.bulletShape.get());
        object->setWorldTransform(p.pose);
        int flags = p.kind == Kind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        if (p.trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        object->setActivationState(p.kind == Kind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        object->setUserPointer(&p);
        dynamics.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        p.bulletObject = std::move(object);
    }

    void unbuild(ColliderProxy& p) {
        if (PhysicsBody* body = p.body.get(); body && body->simulated == &p)
            body->simulated = nullptr;
        dynamics.removeCollisionObject(p.bulletObject.get());
        p.bulletObject.reset();
        p.bulletShape.reset();
    }

    void rebuild(ColliderProxy& p) {
        unbuild(p);
        build(p);
    }

    void rebuildInside(const GameObject& root, const ColliderProxy* except) {
        for (const auto& proxy : proxies)
            if (proxy.get() != except && inside(*proxy->object, root))
                rebuild(*proxy);
    }

    // Fields a component changed since the proxy was built (a collider made a trigger, a
    // body made kinematic, a capsule resized) take effect by building it again.
    bool stale(const ColliderProxy& p) const {
        if (p.trigger != p.collider->isTrigger || !(p.shape == p.collider->worldShape()))
            return true;
        const PhysicsBody* body = p.body.get();
        if (!body)
            return p.body.rawHandle() != Handle{};
        return body->isKinematic != p.kinematicBody;
    }

    void applyBody(ColliderProxy& p) {
        btRigidBody& rigid = rigidOf(p);
        const PhysicsBody& body = *p.body;
        if (body.mass > 0.0f && body.mass != p.mass) {
            p.mass = body.mass;
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            p.bulletShape->calculateLocalInertia(p.mass, inertia);
            rigid.setMassProps(p.mass, inertia);
            rigid.updateInertiaTensor();
        }
        rigid.setGravity(body.useGravity ? gravity : btVector3(0.0f, 0.0f, 0.0f));
        rigid.setAngularFactor(body.freezeRotation ? 0.0f : 1.0f);
        rigid.setLinearVelocity(toBt(body.velocity));
    }

    void place(ColliderProxy& p, const btTransform& pose) {
        if (samePose(pose, p.pose))
            return;
        p.pose = pose;
        if (p.kind == Kind::Dynamic) {
            rigidOf(p).setCenterOfMassTransform(pose);
            rigidOf(p).setInterpolationWorldTransform(pose);
        } else {
            p.bulletObject->setWorldTransform(pose);
        }
        dynamics.updateSingleAabb(p.bulletObject.get());
    }

    // Trees grown one insertion at a time, as a scene load grows them, answer queries slowly
    // until rebuilt.
    void tidyBroadphase() {
        if (added >= burst) {
            added = 0;
            stepsToTidy = settling;
        }
        if (stepsToTidy > 0 && --stepsToTidy == 0)
            broadphase.optimize();
    }

    // Before the step: whatever code moved carries its colliders along, and bodies take the
    // velocities components gave them.
    void syncIn() {
        for (const auto& proxy : proxies) {
            ColliderProxy& p = *proxy;
            if (stale(p))
                rebuild(p);
            place(p, poseOf(p));
            if (p.kind == Kind::Dynamic) {
                applyBody(p);
                p.velocity = p.body->velocity;
            } else {
                p.velocity = p.capsule ? p.capsule->velocity : math::Vec3(0.0f);
            }
        }
    }

    // After the step: simulated bodies hand their pose and velocity back to their objects.
    void syncOut() {
        for (const auto& proxy : proxies) {
            ColliderProxy& p = *proxy;
            if (p.kind != Kind::Dynamic)
                continue;
            btRigidBody& rigid = rigidOf(p);
            p.pose = rigid.getWorldTransform();
            GameObject& object = *p.object;
            const math::Quat rotation = fromBt(p.pose.getRotation());
            object.setRotation(rotation);
            object.setPosition(fromBt(p.pose.getOrigin()) - rotation * (object.lossyScale() * p.collider->center));
            p.body->velocity = fromBt(rigid.getLinearVelocity());
        }
    }

    void gatherContacts() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            if (manifold.getNumContacts() == 0)
                continue;
            const ColliderProxy* a = proxyOf(manifold.getBody0());
            const ColliderProxy* b = proxyOf(manifold.getBody1());
            int deepest = 0;
            for (int c = 1; c < manifold.getNumContacts(); ++c)
                if (manifold.getContactPoint(c).getDistance() < manifold.getContactPoint(deepest).getDistance())
                    deepest = c;
            const btManifoldPoint& point = manifold.getContactPoint(deepest);
            contacts.touch(*a, *b, point.getDistance(), fromBt(point.getPositionWorldOnB()),
                           fromBt(point.m_normalWorldOnB));
        }
        for (const auto& proxy : proxies)
            for (const CapsuleTouch& touch : proxy->touches)
                if (const Collider* other = touch.other.get(); other && other->proxy && other->proxy->serial == touch.serial)
                    contacts.touch(*proxy, *other->proxy, 0.0f, touch.point, touch.normal);
    }

    std::unique_ptr<ColliderProxy> take(ColliderProxy& p) {
        unbuild(p);
        const std::size_t at = p.index;
        std::unique_ptr<ColliderProxy> owned = std::move(proxies[at]);
        if (at + 1 != proxies.size()) {
            proxies[at] = std::move(proxies.back());
            proxies[at]->index = at;
        }
        proxies.pop_back();
        owned->collider->proxy = nullptr;
        return owned;
    }

    int moveCapsule(ColliderProxy& p, const math::Vec3& offset, float dt) {
        if (stale(p))
            rebuild(p);
        CharacterCapsule& capsule = *p.capsule;
        GameObject& object = *p.object;
        const math::Vec3 start = capsule.worldCenter();
        const math::Vec3 toCentre = start - object.position();
        place(p, bullet::pose(toBt(start)));
        const CapsuleSweep sweep(dynamics, static_cast<const btConvexShape&>(*p.bulletShape), p,
                                 sweepSettings(capsule, p.shape));
        const CapsuleSweep::Result result = sweep.move(toBt(start), toBt(offset), capsule.isGrounded);
        const math::Vec3 end = fromBt(result.position);
        object.setPosition(end - toCentre);
        place(p, bullet::pose(result.position));
        capsule.collisionFlags = result.flags;
        capsule.isGrounded = (result.flags & CharacterCapsule::below) != 0;
        capsule.velocity = dt > 0.0f ? (end - start) / dt : math::Vec3(0.0f);
        p.touches.clear();
        for (const CapsuleSweep::Hit& hit : result.hits)
            p.touches.push_back({hit.other->collider, hit.other->serial, fromBt(hit.point), fromBt(hit.normal)});
        report(capsule, result.hits);
        return result.flags;
    }

    // Listeners are gathered before the first call, so one that adds components or disables
    // others mid-report still sees a consistent list.
    static void report(CharacterCapsule& capsule, const std::vector<CapsuleSweep::Hit>& hits) {
        if (hits.empty())
            return;
        std::vector<Ref<Component>> listeners;
        for (const auto& part : capsule.gameObject().components())
            if (dynamic_cast<CapsuleHitListener*>(part.get()))
                listeners.emplace_back(part.get());
        for (const CapsuleSweep::Hit& hit : hits) {
            const CapsuleHit report{&capsule,           hit.other->collider,  hit.other->object,
                                    fromBt(hit.point),  fromBt(hit.normal),   fromBt(hit.direction)};
            for (const Ref<Component>& ref : listeners)
                if (Component* c = ref.get(); c && c->isActiveAndEnabled())
                    dynamic_cast<CapsuleHitListener&>(*c).onCapsuleHit(report);
        }
    }

    std::optional<RaycastHit> ray(const btVector3& from, const btVector3& to, float length,
                                  const QueryFilter& filter) {
        NearestRay nearest(from, to, filter);
        nearest.search(broadphase.m_sets[0], rayStack);
        nearest.search(broadphase.m_sets[1], rayStack);
        if (!nearest.hit)
            return std::nullopt;
        const ColliderProxy& p = *nearest.hit;
        return RaycastHit{p.collider, p.object, fromBt(from.lerp(to, nearest.fraction)), fromBt(nearest.normal),
                          nearest.fraction * length};
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    btVector3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<ColliderProxy>> proxies;
    ContactTracker contacts;
    std::uint64_t serials = 0;
    std::size_t added = 0;
    int stepsToTidy = 0;
    NearestRay::Stack rayStack;
    bool stepping = false;
};

PhysicsWorld::PhysicsWorld(World& world) : world(world), impl(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

math::Vec3 PhysicsWorld::gravity() const { return fromBt(impl->gravity); }

void PhysicsWorld::setGravity(const math::Vec3& acceleration) { impl->gravity = toBt(acceleration); }

void PhysicsWorld::beginStep() { impl->stepping = true; }

void PhysicsWorld::step(float dt) {
    impl->stepping = true;
    impl->syncIn();
    impl->tidyBroadphase();
    impl->dynamics.stepSimulation(dt, 0);
    impl->syncOut();
    impl->gatherContacts();
    impl->contacts.deliver();
    impl->stepping = false;
}

float PhysicsWorld::stepTime() const { return impl->stepping ? Time::fixedDeltaTime : world.time.deltaTime; }

std::optional<RaycastHit> PhysicsWorld::raycast(const math::Vec3& origin, const math::Vec3& direction,
                                                float maxDistance, const QueryFilter& filter) const {
    const float length = glm::length(direction);
    if (length <= 0.0f || !(maxDistance > 0.0f))
        return std::nullopt;
    const float reach = std::min(maxDistance, longestRay);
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
    impl->dynamics.contactTest(&probe, overlaps);
    std::vector<Collider*>& found = overlaps.found;
    if (found.size() > 1) {
        std::vector<const GameObject*> objects;
        for (const Collider* c : found)
            objects.push_back(&c->gameObject());
        const SceneOrder scene(world, objects);
        std::sort(found.begin(), found.end(), [&](const Collider* a, const Collider* b) { return scene.of(a) < scene.of(b); });
    }
    return std::move(found);
}

std::size_t PhysicsWorld::colliderCount() const { return impl->proxies.size(); }

void PhysicsWorld::add(Collider& collider) {
    if (collider.proxy)
        return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &collider;
    p.object = &collider.gameObject();
    p.capsule = dynamic_cast<CharacterCapsule*>(&collider);
    p.serial = ++impl->serials;
    ++impl->added;
    p.index = impl->proxies.size();
    collider.proxy = &p;
    impl->proxies.push_back(std::move(owned));
    impl->build(p);
    // Whatever else the capsule's object carries now moves with it.
    if (p.capsule)
        impl->rebuildInside(*p.object, &p);
}

void PhysicsWorld::remove(Collider& collider) {
    if (!collider.proxy)
        return;
    PhysicsBody* simulatedBody = collider.proxy->kind == Kind::Dynamic ? collider.proxy->body.get() : nullptr;
    const std::unique_ptr<ColliderProxy> gone = impl->take(*collider.proxy);
    if (gone->capsule)
        impl->rebuildInside(*gone->object, nullptr);
    // Another solid collider of the body takes over its simulation.
    if (simulatedBody)
        impl->rebuildInside(simulatedBody->gameObject(), nullptr);
    impl->contacts.forget(*gone);
}

void PhysicsWorld::bodyChanged(GameObject& object) { impl->rebuildInside(object, nullptr); }

int PhysicsWorld::moveCapsule(CharacterCapsule& capsule, const math::Vec3& offset) {
    if (!capsule.proxy) {
        log::warning("CharacterCapsule of '{}' cannot move: it is not enabled on an active object",
                     capsule.gameObject().name);
        return 0;
    }
    return impl->moveCapsule(*capsule.proxy, offset, stepTime());
}

} // namespace hari

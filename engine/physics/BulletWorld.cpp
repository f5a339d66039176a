#include "engine/physics/BulletWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace hari {

using bullet::fromBt;
using bullet::toBt;
using Kind = ColliderProxy::Kind;

namespace {

// Colliders added at once (a scene load) beyond which the broad phase is rebuilt in one go,
// and the steps that takes to wait: Bullet moves colliders that keep still into its tree of
// fixed ones two steps after they last moved.
constexpr std::size_t burst = 32;
constexpr int settling = 3;

ColliderProxy* proxyOf(const btBroadphaseProxy* proxy) {
    return static_cast<ColliderProxy*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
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

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape) {
    constexpr float thinnest = 1e-4f;
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        return std::make_unique<btBoxShape>(toBt(glm::max(shape.size * 0.5f, math::Vec3(thinnest))));
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(shape.size.x, thinnest));
    case ColliderShape::Kind::Capsule: {
        const float radius = std::max(shape.size.x, thinnest);
        return std::make_unique<btCapsuleShape>(radius, std::max(shape.size.y - 2.0f * radius, 0.0f));
    }
    }
    return nullptr;
}

btRigidBody& rigidOf(ColliderProxy& proxy) { return *btRigidBody::upcast(proxy.bulletObject.get()); }

} // namespace

BulletWorld::BulletWorld() {
    simulation.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders sleep, so each step leaves their bounds alone; place() refreshes them
    // when they move.
    simulation.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    for (const auto& proxy : all)
        if (!waiting(*proxy))
            simulation.removeCollisionObject(proxy->bulletObject.get());
}

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const {
    const ColliderProxy* a = proxyOf(first);
    const ColliderProxy* b = proxyOf(second);
    return a && b && meet(*a, *b);
}

ColliderProxy& BulletWorld::add(Collider& collider) {
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &collider;
    p.object = &collider.gameObject();
    p.capsule = dynamic_cast<CharacterCapsule*>(&collider);
    p.serial = ++serials;
    p.index = all.size();
    ++added;
    all.push_back(std::move(owned));
    build(p);
    if (p.capsule)
        rebuildInside(*p.object, &p);
    return p;
}

std::unique_ptr<ColliderProxy> BulletWorld::remove(ColliderProxy& p) {
    PhysicsBody* simulated = p.kind == Kind::Dynamic ? p.body.get() : nullptr;
    unbuild(p);
    const std::size_t at = p.index;
    std::unique_ptr<ColliderProxy> owned = std::move(all[at]);
    if (at + 1 != all.size()) {
        all[at] = std::move(all.back());
        all[at]->index = at;
    }
    all.pop_back();
    if (owned->capsule)
        rebuildInside(*owned->object);
    // Another solid collider of the body takes over its simulation.
    if (simulated)
        rebuildInside(simulated->gameObject());
    return owned;
}

void BulletWorld::rebuildInside(const GameObject& root, const ColliderProxy* except) {
    for (const auto& proxy : all)
        if (proxy.get() != except && inside(*proxy->object, root))
            rebuild(*proxy);
}

void BulletWorld::refresh(ColliderProxy& p) {
    if (stale(p))
        rebuild(p);
}

void BulletWorld::place(ColliderProxy& p, const btTransform& pose) {
    if (samePose(pose, p.pose))
        return;
    p.pose = pose;
    if (p.kind == Kind::Dynamic) {
        rigidOf(p).setCenterOfMassTransform(pose);
        rigidOf(p).setInterpolationWorldTransform(pose);
    } else {
        p.bulletObject->setWorldTransform(pose);
    }
    // One still waiting to enter Bullet takes its bounds from this pose when it does.
    if (!waiting(p))
        simulation.updateSingleAabb(p.bulletObject.get());
}

void BulletWorld::step(float dt) {
    // Colliders rebuilt while syncing (a field changed since they were added) wait again, so
    // they enter after it.
    syncIn();
    settle();
    tidyBroadphase();
    simulation.stepSimulation(dt, 0);
    syncOut();
}

void BulletWorld::classify(ColliderProxy& p) {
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

btTransform BulletWorld::poseOf(const ColliderProxy& p) const {
    const math::Quat rotation = p.shape.upright ? math::Quat(1.0f, 0.0f, 0.0f, 0.0f) : p.object->rotation();
    return bullet::pose(p.collider->worldCenter(), rotation);
}

void BulletWorld::build(ColliderProxy& p) {
    classify(p);
    p.bulletShape = makeShape(p.shape);
    p.pose = poseOf(p);
    if (p.kind == Kind::Dynamic)
        buildBody(p);
    else
        buildObject(p);
}

void BulletWorld::buildBody(ColliderProxy& p) {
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
    simulation.addRigidBody(raw, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    applyBody(p);
}

void BulletWorld::buildObject(ColliderProxy& p) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.bulletShape.get());
    object->setWorldTransform(p.pose);
    int flags = p.kind == Kind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setActivationState(p.kind == Kind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    object->setUserPointer(&p);
    if (p.kind == Kind::Static)
        arrivals.push_back(&p);
    else
        simulation.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    p.bulletObject = std::move(object);
}

void BulletWorld::unbuild(ColliderProxy& p) {
    if (waiting(p))
        settle();
    if (PhysicsBody* body = p.body.get(); body && body->simulated == &p)
        body->simulated = nullptr;
    simulation.removeCollisionObject(p.bulletObject.get());
    p.bulletObject.reset();
    p.bulletShape.reset();
}

void BulletWorld::rebuild(ColliderProxy& p) {
    unbuild(p);
    build(p);
}

// Fields a component changed since the proxy was built (a collider made a trigger, a
// body made kinematic, a capsule resized) take effect by building it again.
bool BulletWorld::stale(const ColliderProxy& p) const {
    if (p.trigger != p.collider->isTrigger || !(p.shape == p.collider->worldShape()))
        return true;
    const PhysicsBody* body = p.body.get();
    if (!body)
        return p.body.rawHandle() != Handle{};
    return body->isKinematic != p.kinematicBody;
}

void BulletWorld::applyBody(ColliderProxy& p) {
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

// Trees grown one insertion at a time, as a scene load grows them, answer queries slowly
// until rebuilt.
void BulletWorld::tidyBroadphase() {
    if (added >= burst) {
        added = 0;
        stepsToTidy = settling;
    }
    if (stepsToTidy > 0 && --stepsToTidy == 0)
        tree.optimize();
}

// Bullet's tree of bounds grows one insertion at a time, and colliders inserted in the order
// a scene lists them (a row of fences, a grid of tiles) make it as deep as it is long, so that
// a load took quadratic time. A scene's static colliders therefore wait and enter together in
// a shuffled order, which keeps the tree shallow whatever the layout; the fixed seed keeps runs
// repeatable.
void BulletWorld::settle() {
    if (arrivals.empty())
        return;
    std::shuffle(arrivals.begin(), arrivals.end(), std::minstd_rand(arrivals.size()));
    for (ColliderProxy* p : arrivals)
        simulation.addCollisionObject(p->bulletObject.get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
    arrivals.clear();
}

bool BulletWorld::waiting(const ColliderProxy& p) const {
    return p.kind == Kind::Static && p.bulletObject && !p.bulletObject->getBroadphaseHandle();
}

// Before the step: whatever code moved carries its colliders along, and bodies take the
// velocities components gave them.
void BulletWorld::syncIn() {
    for (const auto& proxy : all) {
        ColliderProxy& p = *proxy;
        refresh(p);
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
void BulletWorld::syncOut() {
    for (const auto& proxy : all) {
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

} // namespace hari

#pragma once

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/StaticBroadphase.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace hari {

class Collider;
class GameObject;

/// The Bullet side of the physics world: Bullet's dynamics world and one proxy per registered
/// collider, kept in step with the colliders' fields and their objects' transforms.
class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    /// Registers a collider; whatever else a capsule's object carries then moves with it.
    ColliderProxy& add(Collider& collider);
    /// Unregisters a proxy and hands it back, out of Bullet, for its last reports.
    std::unique_ptr<ColliderProxy> remove(ColliderProxy& proxy);
    /// Sorts the colliders of `root` and its children again (a body or capsule came or went).
    void rebuildInside(const GameObject& root, const ColliderProxy* except = nullptr);
    /// Applies what a component changed since the proxy was built: trigger, size, body kind.
    void refresh(ColliderProxy& proxy);
    /// Moves a proxy at once; queries see it there.
    void place(ColliderProxy& proxy, const btTransform& pose);
    /// One step of `dt` seconds: moved objects carry their colliders along, Bullet steps,
    /// simulated bodies hand their pose and velocity back to their objects.
    void step(float dt);

    /// Every registered collider's proxy.
    const std::vector<std::unique_ptr<ColliderProxy>>& proxies() const { return all; }
    /// Bullet's world, for sweeps and contact tests, with every collider in it.
    btDiscreteDynamicsWorld& dynamics() {
        settle();
        return simulation;
    }
    /// Bullet's broad phase, for ray searches, with every collider in it.
    btDbvtBroadphase& broadphase() {
        settle();
        return tree;
    }
    /// Bullet's contact manifolds of the last step.
    const btCollisionDispatcher& dispatcher() const { return pairs; }

    /// Acceleration of bodies that use gravity.
    btVector3 gravity{0.0f, -9.81f, 0.0f};

private:
    class PairFilter final : public btOverlapFilterCallback {
    public:
        bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
    };

    void build(ColliderProxy& p);
    void classify(ColliderProxy& p);
    void buildBody(ColliderProxy& p);
    void buildObject(ColliderProxy& p);
    void unbuild(ColliderProxy& p);
    void rebuild(ColliderProxy& p);
    bool stale(const ColliderProxy& p) const;
    btTransform poseOf(const ColliderProxy& p) const;
    void applyBody(ColliderProxy& p);
    void syncIn();
    void syncOut();
    void tidyBroadphase();
    void settle();
    bool waiting(const ColliderProxy& p) const;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher pairs{&configuration};
    StaticBroadphase tree;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld simulation{&pairs, &tree, &solver, &configuration};
    PairFilter filter;
    std::vector<std::unique_ptr<ColliderProxy>> all;
    /// Static colliders registered but not yet in Bullet; they enter together before Bullet is
    /// next used, in a mixed order.
    std::vector<ColliderProxy*> arrivals;
    std::uint64_t serials = 0;
    std::size_t added = 0;
    int stepsToTidy = 0;
};

} // namespace hari

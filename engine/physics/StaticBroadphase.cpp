#include "engine/physics/StaticBroadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <new>

namespace hari {

namespace {

/// Offers each moving collider whose bounds meet the new static one to the pair cache, as
/// Bullet's own insertion does.
struct MovingNeighbours final : btDbvt::ICollide {
    MovingNeighbours(btOverlappingPairCache& pairs, btDbvtProxy& added) : pairs(pairs), added(added) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        btDbvtProxy* first = &added;
        // Bullet keeps a pair with its proxies in address order.
        if (first > other)
            std::swap(first, other);
        pairs.addOverlappingPair(first, other);
        ++found;
    }
    btOverlappingPairCache& pairs;
    btDbvtProxy& added;
    int found = 0;
};

// The tree places a new leaf by how near its centre lies to each branch's. Colliders with the
// same bounds (a stack of crates, a copy placed many times) tie everywhere, always take the same
// branch and make the tree a chain that each insertion walks to its end. Stretching each
// leaf's bounds by its own tiny amount breaks the ties, as a shuffle would; the bounds still
// hold the collider, so the broad phase misses nothing.
btVector3 offCentre(const btVector3& aabbMin, const btVector3& aabbMax, int serial) {
    std::uint32_t bits = static_cast<std::uint32_t>(serial) * 2654435761u;
    const btScalar reach = (aabbMax - aabbMin).length() * btScalar(1e-4) + btScalar(1e-6);
    btVector3 stretch;
    for (int axis = 0; axis < 3; ++axis) {
        bits ^= bits >> 13;
        bits *= 0x5bd1e995u;
        bits ^= bits >> 15;
        stretch[axis] = reach * static_cast<btScalar>(bits & 0xffffu) / btScalar(0xffff);
    }
    return stretch;
}

} // namespace

btBroadphaseProxy* StaticBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                 btDispatcher* dispatcher) {
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    if (!object || !object->isStaticObject() || m_deferedcollide)
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = STAGECOUNT;
    proxy->m_uniqueId = ++m_gid;
    const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax + offCentre(aabbMin, aabbMax, proxy->m_uniqueId));
    proxy->leaf = m_sets[1].insert(bounds, proxy);
    // The list of fixed proxies, kept as Bullet keeps it: newest first, linked both ways.
    proxy->links[0] = nullptr;
    proxy->links[1] = m_stageRoots[STAGECOUNT];
    if (m_stageRoots[STAGECOUNT])
        m_stageRoots[STAGECOUNT]->links[0] = proxy;
    m_stageRoots[STAGECOUNT] = proxy;
    MovingNeighbours neighbours(*m_paircache, *proxy);
    m_sets[0].collideTV(m_sets[0].m_root, bounds, neighbours);
    m_newpairs += neighbours.found;
    return proxy;
}

} // namespace hari

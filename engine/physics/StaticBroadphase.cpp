#include "engine/physics/StaticBroadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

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
    const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->stage = STAGECOUNT;
    proxy->m_uniqueId = ++m_gid;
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

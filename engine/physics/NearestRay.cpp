/*
 * Finds the first collider along a segment by walking a tree of bounding volumes. The constructor
 * prepares the inverse direction, search visits nodes through reaches and hands leaves to test,
 * and test runs an exact entry test in the shape's own frame. `fraction` ties them together: it
 * starts at 1 and shrinks with each accepted hit, which cuts off farther nodes. Searching a second
 * tree with the same object therefore continues from the best hit of the first.
 */
#include "engine/physics/NearestRay.h"

#include "engine/physics/ColliderProxy.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace hari {

namespace {

// A ray's entry into a shape in the shape's own frame: o + t d with t in 0..1.
struct RayEntry {
    btScalar t;
    btVector3 normal;
};

constexpr btScalar rayTiny = 1e-12f;

// Slab test: the ray is inside the box between the last slab entry and the first slab exit. With
// half size 1, start x -3 and d.x 4, the x slab runs from t 0.5 to 1 and the normal is -x.
std::optional<RayEntry> enterBox(const btVector3& o, const btVector3& d, const btVector3& half) {
    btScalar nearest = -BT_LARGE_FLOAT;
    btScalar farthest = BT_LARGE_FLOAT;
    btVector3 normal(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < rayTiny) {
            // Parallel to this slab: a start outside it is a miss, one inside it sets no limit.
            if (o[i] < -half[i] || o[i] > half[i])
                return std::nullopt;
            continue;
        }
        btScalar a = (-half[i] - o[i]) / d[i];
        btScalar b = (half[i] - o[i]) / d[i];
        if (a > b)
            std::swap(a, b);
        if (a > nearest) {
            nearest = a;
            normal = btVector3(0.0f, 0.0f, 0.0f);
            normal[i] = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        farthest = std::min(farthest, b);
    }
    if (nearest > farthest || nearest < 0.0f || nearest > 1.0f)
        return std::nullopt;
    return RayEntry{nearest, normal};
}

// Solves a*t*t + 2*b*t + c = 0 for the smaller root. Start x -3, d.x 4 and radius 1 around the
// origin give a 16, b -12, c 8, so t = (12 - 4) / 16 = 0.5. A negative c is a start inside.
std::optional<RayEntry> enterSphere(const btVector3& o, const btVector3& d, const btVector3& centre, btScalar radius) {
    const btVector3 rel = o - centre;
    const btScalar c = rel.length2() - radius * radius;
    const btScalar a = d.length2();
    if (c < 0.0f || a < rayTiny)
        return std::nullopt;
    const btScalar b = rel.dot(d);
    const btScalar disc = b * b - a * c;
    if (disc < 0.0f)
        return std::nullopt;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f || t > 1.0f)
        return std::nullopt;
    return RayEntry{t, (rel + d * t) / radius};
}

// Along the local y axis: a side of `radius` between y = -reach and y = reach, capped by spheres.
std::optional<RayEntry> enterCapsule(const btVector3& o, const btVector3& d, btScalar radius, btScalar reach) {
    // Compares the start with the nearest point of the axis; the cap tests alone would let a start
    // inside the side hit a cap from within.
    const btScalar along = std::clamp<btScalar>(o.y(), -reach, reach);
    if ((o - btVector3(0.0f, along, 0.0f)).length2() < radius * radius)
        return std::nullopt;
    std::optional<RayEntry> best;
    auto keep = [&](std::optional<RayEntry> e) {
        if (e && (!best || e->t < best->t))
            best = e;
    };
    keep(enterSphere(o, d, btVector3(0.0f, reach, 0.0f), radius));
    keep(enterSphere(o, d, btVector3(0.0f, -reach, 0.0f), radius));
    const btScalar a = d.x() * d.x() + d.z() * d.z();
    const btScalar c = o.x() * o.x() + o.z() * o.z() - radius * radius;
    // A ray along the axis, or one starting within the side's radius beyond an end, can enter
    // through the caps alone.
    if (a > rayTiny && c >= 0.0f) {
        const btScalar b = o.x() * d.x() + o.z() * d.z();
        const btScalar disc = b * b - a * c;
        if (disc >= 0.0f) {
            const btScalar t = (-b - std::sqrt(disc)) / a;
            const btVector3 at = o + d * t;
            if (t >= 0.0f && t <= 1.0f && std::abs(at.y()) <= reach)
                keep(RayEntry{t, btVector3(at.x(), 0.0f, at.z()) / radius});
        }
    }
    return best;
}

std::optional<RayEntry> enter(const ColliderShape& shape, const btVector3& o, const btVector3& d) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box: return enterBox(o, d, btVector3(shape.size.x, shape.size.y, shape.size.z) * 0.5f);
    case ColliderShape::Kind::Sphere: return enterSphere(o, d, btVector3(0.0f, 0.0f, 0.0f), shape.size.x);
    case ColliderShape::Kind::Capsule:
        // Radius 0.5 and height 2 give a reach of 0.5; a height below twice the radius gives 0, a
        // plain sphere.
        return enterCapsule(o, d, shape.size.x, std::max(shape.size.y * 0.5f - shape.size.x, 0.0f));
    }
    return std::nullopt;
}

} // namespace

NearestRay::NearestRay(const btVector3& from, const btVector3& to, const QueryFilter& filter)
    : from(from), to(to), filter(filter) {
    const btVector3 delta = to - from;
    // An axis without movement gets a huge factor instead of a division by zero: a start between
    // the planes then sets no limit, one outside them fails the test.
    for (int i = 0; i < 3; ++i)
        inverse[i] = std::abs(delta[i]) < rayTiny ? BT_LARGE_FLOAT : 1.0f / delta[i];
}

// Branch-free slab test: each branch a search visits costs a few compares, not mispredictions.
inline bool NearestRay::reaches(const btDbvtVolume& volume, btScalar& entry) const {
    const btVector3 a = (volume.Mins() - from) * inverse;
    const btVector3 b = (volume.Maxs() - from) * inverse;
    // Clamped to 0 here and to `fraction` below, so volumes behind the start or past the best hit
    // fail.
    const btScalar low = std::max(std::max(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                  std::max(std::min(a.z(), b.z()), btScalar(0)));
    const btScalar high =
        std::min(std::min(std::max(a.x(), b.x()), std::max(a.y(), b.y())), std::min(std::max(a.z(), b.z()), fraction));
    entry = low;
    return low <= high;
}

void NearestRay::search(const btDbvt& tree, Stack& stack) {
    btScalar entry = 0.0f;
    if (!tree.m_root || !reaches(tree.m_root->volume, entry))
        return;
    stack.clear();
    stack.emplace_back(tree.m_root, entry);
    while (!stack.empty()) {
        const auto [node, at] = stack.back();
        stack.pop_back();
        // `fraction` may have shrunk since this node was pushed.
        if (at > fraction)
            continue;
        if (node->isleaf()) {
            test(*static_cast<const btBroadphaseProxy*>(node->data));
            continue;
        }
        btScalar first = 0.0f;
        btScalar second = 0.0f;
        const bool hitsFirst = reaches(node->childs[0]->volume, first);
        const bool hitsSecond = reaches(node->childs[1]->volume, second);
        // The nearer branch goes on top, so it is searched first.
        const bool firstNearer = first <= second;
        if (hitsFirst && (!firstNearer || !hitsSecond))
            stack.emplace_back(node->childs[0], first);
        if (hitsSecond)
            stack.emplace_back(node->childs[1], second);
        if (hitsFirst && firstNearer && hitsSecond)
            stack.emplace_back(node->childs[0], first);
    }
}

void NearestRay::test(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    const auto* candidate = static_cast<const ColliderProxy*>(object->getUserPointer());
    if (!candidate || (candidate->trigger && !filter.hitTriggers) || candidate->object == filter.ignore)
        return;
    const btTransform& pose = object->getWorldTransform();
    // The transpose of a rotation is its inverse, and rotating leaves t unchanged, so the local
    // fraction holds in world space.
    const btMatrix3x3 toLocal = pose.getBasis().transpose();
    const std::optional<RayEntry> entry =
        enter(candidate->shape, toLocal * (from - pose.getOrigin()), toLocal * (to - from));
    // Strictly less: ties keep the earlier find, and a touch at exactly t = 1 is not a hit.
    if (entry && entry->t < fraction) {
        hit = candidate;
        fraction = entry->t;
        normal = (pose.getBasis() * entry->normal).normalized();
    }
}

} // namespace hari

/*
 * Solves a straight capsule move against one shape in closed form, by shrinking the capsule to a
 * point or its axis and growing the shape to match. against() carries the move into the shape's
 * local frame, picks a solver by shape kind and direction, and takes a hit back to world space.
 * The level solvers reduce to a 2D ray in the xz plane, which the enter functions intersect with
 * circles and rectangles. The contact is written only on a hit, so callers must check the outcome
 * first.
 */
#include "engine/physics/CapsuleCast.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace hari {

namespace {

// Compared with single components and with squared lengths; in the squared tests a sideways move
// shorter than about 3e-5 counts as none.
constexpr btScalar tiny = 1e-9f;
// A shape already touching within this share of the move counts as met at once rather than
// passed through.
constexpr btScalar touching = 1e-4f;

// Entries of a level ray p + t v (y ignored) into 2D shapes, t in 0..1.
struct Entry {
    btScalar t;
    btVector3 normal;
};

// Solves a t² + 2b t + c = 0 for the smaller root; halving b drops the usual factors 2 and 4. With
// p.x = -3, v.x = 4 and r = 1 at the origin, a = 16, b = -12, c = 8, disc = 16 and t = (12 - 4) /
// 16 = 0.5.
std::optional<Entry> enterCircle(const btVector3& p, const btVector3& v, btScalar cx, btScalar cz, btScalar r) {
    const btScalar rx = p.x() - cx;
    const btScalar rz = p.z() - cz;
    const btScalar a = v.x() * v.x() + v.z() * v.z();
    const btScalar b = rx * v.x() + rz * v.z();
    const btScalar c = rx * rx + rz * rz - r * r;
    const btScalar disc = b * b - a * c;
    if (a < tiny || disc < 0.0f)
        return std::nullopt;
    const btScalar entry = (-b - std::sqrt(disc)) / a;
    // b >= 0 means the ray is leaving or running along the edge, so even a touching start is not
    // blocked.
    if (b >= 0.0f || entry < -touching || entry > 1.0f)
        return std::nullopt;
    const btScalar t = std::max(entry, 0.0f);
    return Entry{t, btVector3(rx + v.x() * t, 0.0f, rz + v.z() * t) / r};
}

// Clips the ray against the x and z slabs: it is inside from the latest slab entry to the earliest
// slab exit.
std::optional<Entry> enterRect(const btVector3& p, const btVector3& v, btScalar hx, btScalar hz) {
    btScalar nearest = -BT_LARGE_FLOAT;
    btScalar farthest = BT_LARGE_FLOAT;
    btVector3 normal(0.0f, 0.0f, 0.0f);
    const btScalar half[2] = {hx, hz};
    const int axes[2] = {0, 2};
    for (int k = 0; k < 2; ++k) {
        const int i = axes[k];
        // Parallel to this slab, the ray is either outside it for the whole move or not limited by
        // it; dividing would blow up.
        if (std::abs(v[i]) < tiny) {
            if (p[i] < -half[k] || p[i] > half[k])
                return std::nullopt;
            continue;
        }
        btScalar a = (-half[k] - p[i]) / v[i];
        btScalar b = (half[k] - p[i]) / v[i];
        if (a > b)
            std::swap(a, b);
        // The last slab entered decides the face. On an exact corner tie the x face stays.
        if (a > nearest) {
            nearest = a;
            normal = btVector3(0.0f, 0.0f, 0.0f);
            normal[i] = v[i] > 0.0f ? -1.0f : 1.0f;
        }
        farthest = std::min(farthest, b);
    }
    // With both axes parallel, nearest is still hugely negative, so a ray that does not move is
    // rejected here too.
    if (nearest > farthest || nearest < -touching || nearest > 1.0f)
        return std::nullopt;
    return Entry{std::max(nearest, 0.0f), normal};
}

// A rectangle grown by r with rounded corners: two grown rectangles and four corner circles.
std::optional<Entry> enterRoundedRect(const btVector3& p, const btVector3& v, btScalar hx, btScalar hz, btScalar r) {
    // The earliest entry into a piece is the entry into the whole only if p starts outside all
    // pieces, which levelIntoBox checks beforehand.
    std::optional<Entry> best;
    auto keep = [&](std::optional<Entry> e) {
        if (e && (!best || e->t < best->t))
            best = e;
    };
    keep(enterRect(p, v, hx + r, hz));
    keep(enterRect(p, v, hx, hz + r));
    for (const btScalar sx : {-hx, hx})
        for (const btScalar sz : {-hz, hz})
            keep(enterCircle(p, v, sx, sz, r));
    return best;
}

bool overlapsRange(btScalar low, btScalar high, btScalar otherLow, btScalar otherHigh) {
    return low <= otherHigh && otherLow <= high;
}

} // namespace

CapsuleCast::CapsuleCast(const btVector3& from, const btVector3& delta, btScalar radius, btScalar halfSegment)
    : from(from), delta(delta), radius(radius), halfSegment(halfSegment) {}

CapsuleCast::Outcome CapsuleCast::against(const ColliderShape& shape, const btTransform& pose, Contact& contact) const {
    const btMatrix3x3& basis = pose.getBasis();
    // Turning about the vertical axis keeps this column at (0, 1, 0); tilting lowers its y.
    if (basis.getColumn(1).y() < 1.0f - 1e-6f || shape.kind == ColliderShape::Kind::Sphere)
        return Outcome::Unsolved;
    // For a pure rotation the transpose is the inverse.
    const btMatrix3x3 toLocal = basis.transpose();
    const btVector3 o = toLocal * (from - pose.getOrigin());
    const btVector3 d = toLocal * delta;
    const bool level = std::abs(d.y()) < tiny;
    const bool down = d.y() < 0.0f && d.x() * d.x() + d.z() * d.z() < tiny;
    Outcome outcome = Outcome::Unsolved;
    if (shape.kind == ColliderShape::Kind::Box && down)
        outcome = ontoBoxTop(btVector3(shape.size.x, shape.size.y, shape.size.z) * 0.5f, o, d, contact);
    else if (shape.kind == ColliderShape::Kind::Box && level)
        outcome = levelIntoBox(btVector3(shape.size.x, shape.size.y, shape.size.z) * 0.5f, o, d, contact);
    else if (shape.kind == ColliderShape::Kind::Capsule && level)
        outcome = levelIntoCapsule(shape.size.x, std::max(shape.size.y * 0.5f - shape.size.x, 0.0f), o, d, contact);
    if (outcome == Outcome::Hit) {
        contact.point = pose * contact.point;
        contact.normal = basis * contact.normal;
    }
    return outcome;
}

// The lowest point of the capsule is its bottom sphere; from above, that sphere meets the top
// face or its rim first, or the capsule passes beside the box.
CapsuleCast::Outcome CapsuleCast::ontoBoxTop(const btVector3& half, const btVector3& o, const btVector3& d,
                                             Contact& contact) const {
    const btVector3 foot = o - btVector3(0.0f, halfSegment, 0.0f);
    // foot is the centre of the bottom sphere; the formula below holds only while it starts no
    // lower than the top face.
    if (foot.y() < half.y())
        return Outcome::Unsolved;
    const btScalar qx = std::clamp(foot.x(), -half.x(), half.x());
    const btScalar qz = std::clamp(foot.z(), -half.z(), half.z());
    const btScalar off2 = (foot.x() - qx) * (foot.x() - qx) + (foot.z() - qz) * (foot.z() - qz);
    if (off2 >= radius * radius)
        return Outcome::Miss;
    // Height of the sphere's centre above the top face at touch. With radius 0.5 and the foot 0.3
    // outside the rim, rise is 0.4; from 2.4 above the face, travel is 2.
    const btScalar rise = std::sqrt(radius * radius - off2);
    const btScalar travel = foot.y() - (half.y() + rise);
    // The sphere already cuts into the box.
    if (travel < 0.0f)
        return Outcome::Unsolved;
    if (travel > -d.y())
        return Outcome::Miss;
    contact.fraction = travel / -d.y();
    contact.point = btVector3(qx, half.y(), qz);
    contact.normal = btVector3(foot.x() - qx, rise, foot.z() - qz) / radius;
    return Outcome::Hit;
}

// Level movement meets the box with the capsule's full radius when the box's height overlaps
// the straight side; the caps never reach further out than the side does.
CapsuleCast::Outcome CapsuleCast::levelIntoBox(const btVector3& half, const btVector3& o, const btVector3& d,
                                               Contact& contact) const {
    if (!overlapsRange(o.y() - halfSegment, o.y() + halfSegment, -half.y(), half.y()))
        return Outcome::Unsolved;
    const btScalar qx = std::clamp(o.x(), -half.x(), half.x());
    const btScalar qz = std::clamp(o.z(), -half.z(), half.z());
    // Closer than the radius is an overlap at the start, which the ray test cannot time.
    if ((o.x() - qx) * (o.x() - qx) + (o.z() - qz) * (o.z() - qz) < radius * radius)
        return Outcome::Unsolved;
    const std::optional<Entry> entry = enterRoundedRect(o, d, half.x(), half.z(), radius);
    if (!entry)
        return Outcome::Miss;
    const btVector3 at = o + d * entry->t;
    // The shared height nearest the capsule's centre; the overlap check above keeps the clamp's
    // lower bound from passing its upper one.
    const btScalar y =
        std::clamp(o.y(), std::max(-half.y(), o.y() - halfSegment), std::min(half.y(), o.y() + halfSegment));
    contact.fraction = entry->t;
    contact.normal = entry->normal;
    contact.point = btVector3(at.x(), y, at.z()) - entry->normal * radius;
    return Outcome::Hit;
}

CapsuleCast::Outcome CapsuleCast::levelIntoCapsule(btScalar otherRadius, btScalar reach, const btVector3& o,
                                                   const btVector3& d, Contact& contact) const {
    if (!overlapsRange(o.y() - halfSegment, o.y() + halfSegment, -reach, reach))
        return Outcome::Unsolved;
    // Two upright capsules touch when their axes are this far apart, so the moving axis is cast
    // against one circle.
    const btScalar both = radius + otherRadius;
    if (o.x() * o.x() + o.z() * o.z() < both * both)
        return Outcome::Unsolved;
    const std::optional<Entry> entry = enterCircle(o, d, 0.0f, 0.0f, both);
    if (!entry)
        return Outcome::Miss;
    const btScalar y = std::clamp(o.y(), std::max(-reach, o.y() - halfSegment), std::min(reach, o.y() + halfSegment));
    contact.fraction = entry->t;
    contact.normal = entry->normal;
    // The normal points from the other capsule's axis to the moving one, so this lands on the
    // other's surface.
    contact.point = entry->normal * otherRadius + btVector3(0.0f, y, 0.0f);
    return Outcome::Hit;
}

} // namespace hari

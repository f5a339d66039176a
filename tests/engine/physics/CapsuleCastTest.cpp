/*
 * Compares CapsuleCast with Bullet's own convex sweep, and pins down which casts it hands back as
 * Unsolved. The first test builds random upright capsules and targets, runs both casts on the same
 * pose and travel, and compares hit or miss, distance, normal and contact point wherever
 * CapsuleCast gives an answer. The second uses small fixed setups whose result can be worked out
 * by hand.
 */
#include "engine/physics/CapsuleCast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace hari::test {
namespace {

// The exact casts stand in for Bullet's general sweep, so they must agree with it: same hits,
// same misses, the same travel and normal. Bullet's box here has no margin, which would round
// its edges; a face touches a capsule along a segment, so points are compared across the face.
TEST(PhysicsCapsuleCast, AgreesWithBulletsSweepWhereverItSolves) {
    // The fixed seed gives the same cases on each run with a given standard library, so a case
    // number in a failure message can be looked up again.
    std::mt19937 random(3);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    int solved = 0;
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        // Drops onto boxes, level moves into boxes and into upright capsules, in turn.
        const bool level = i % 3 != 0;
        const bool intoCapsule = i % 3 == 2;
        const btVector3 half(uniform(0.2f, 2.0f), uniform(0.2f, 2.0f), uniform(0.2f, 2.0f));
        const btTransform pose(btQuaternion(btVector3(0, 1, 0), uniform(0, 6.28f)),
                               btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
        const float radius = uniform(0.2f, 0.6f);
        const float halfSegment = uniform(0.0f, 0.8f);
        const float length = uniform(0.1f, 6.0f);
        // Farther from the centre than the box's corners by the capsule's radius and 0.5 more. A
        // half size of (1, 1, 1) and a radius of 0.5 give about 2.73, and level casts start 1
        // beyond that, so they begin clear of the target.
        const float reach = half.length() + radius + 0.5f;
        const float bearing = uniform(0, 6.28f);
        btVector3 from = pose.getOrigin() + btVector3(uniform(-reach, reach), uniform(-2, 2), uniform(-reach, reach));
        btVector3 delta(0, -length, 0);
        if (level) {
            // Level, from around the box, roughly at it.
            from = pose.getOrigin() + btVector3(std::cos(bearing), 0, std::sin(bearing)) * (reach + 1) +
                   btVector3(0, uniform(-2, 2), 0);
            const btVector3 at = pose.getOrigin() - from;
            // Aims at the target's centre and then turns by up to 0.6 radians either way, so that
            // near misses and glancing hits occur as well as square ones.
            const float aim = std::atan2(at.z(), at.x()) + uniform(-0.6f, 0.6f);
            delta = btVector3(std::cos(aim), 0, std::sin(aim)) * length;
        } else {
            // The capsule's lowest point starts 0 to 3 above the top face. The travel is between
            // 0.1 and 6, so some drops end before they reach it.
            from.setY(pose.getOrigin().y() + half.y() + radius + halfSegment + uniform(0.0f, 3.0f));
        }

        // The capsule's second size is its full height, caps included, while btCapsuleShape below
        // takes the height between the cap centres. Half sizes of 0.5 and 1 in x and y give 3 here
        // and 2 there for the same pillar.
        const ColliderShape shape =
            intoCapsule ? ColliderShape{ColliderShape::Kind::Capsule, {half.x(), 2 * (half.x() + half.y()), 0}}
                        : ColliderShape{ColliderShape::Kind::Box, {half.x() * 2, half.y() * 2, half.z() * 2}};
        CapsuleCast::Contact contact;
        const CapsuleCast::Outcome outcome =
            CapsuleCast(from, delta, radius, halfSegment).against(shape, pose, contact);
        if (outcome == CapsuleCast::Outcome::Unsolved)
            continue;
        ++solved;

        btBoxShape box(half);
        box.setMargin(0.0f);
        btCapsuleShape pillar(half.x(), 2 * half.y());
        btCollisionShape& target = intoCapsule ? static_cast<btCollisionShape&>(pillar) : box;
        btCollisionObject object;
        object.setCollisionShape(&target);
        object.setWorldTransform(pose);
        btCapsuleShape capsule(radius, 2 * halfSegment);
        const btTransform start(btQuaternion::getIdentity(), from);
        const btTransform end(btQuaternion::getIdentity(), from + delta);
        btCollisionWorld::ClosestConvexResultCallback bullet(from, from + delta);
        btCollisionWorld::objectQuerySingle(&capsule, start, end, &object, &target, pose, bullet, 0);

        const std::string what = "case " + std::to_string(i);
        if (outcome == CapsuleCast::Outcome::Miss) {
            // The two may disagree only at the very end of the travel: a Bullet hit within the
            // last 0.005 still counts as a miss.
            if (bullet.hasHit()) {
                EXPECT_GT(bullet.m_closestHitFraction * length, length - 0.005f) << what;
            }
            continue;
        }
        ++hits;
        ASSERT_TRUE(bullet.hasHit()) << what;
        // Fractions are multiplied by the travel, so the tolerance is a distance and means the
        // same for short and long casts.
        EXPECT_NEAR(contact.fraction * length, bullet.m_closestHitFraction * length, 0.005f) << what;
        EXPECT_GT(contact.normal.dot(bullet.m_hitNormalWorld.normalized()), 0.99f) << what;
        EXPECT_NEAR((contact.point - bullet.m_hitPointWorld).dot(contact.normal), 0.0f, 0.005f) << what;
    }
    // Unsolved cases are skipped above, so without these floors the test would pass even if
    // CapsuleCast solved nothing.
    EXPECT_GT(solved, 300);
    EXPECT_GT(hits, 100);
}

TEST(PhysicsCapsuleCast, LeavesOverlapsTiltedBoxesAndSpheresToBullet) {
    const ColliderShape box{ColliderShape::Kind::Box, {2, 2, 2}};
    const ColliderShape sphere{ColliderShape::Kind::Sphere, {1, 0, 0}};
    const btTransform level = btTransform::getIdentity();
    const btTransform tilted(btQuaternion(btVector3(1, 0, 0), 0.3f), btVector3(0, 0, 0));
    CapsuleCast::Contact contact;
    using Outcome = CapsuleCast::Outcome;
    // The box reaches up to y = 1, and the capsule's lowest point is at 1.2 - 0.5 - 0.5 = 0.2, so
    // they overlap before the cast moves.
    EXPECT_EQ(CapsuleCast({0, 1.2f, 0}, {1, 0, 0}, 0.5f, 0.5f).against(box, level, contact), Outcome::Unsolved)
        << "already inside";
    EXPECT_EQ(CapsuleCast({-3, 0, 0}, {1, 0, 0}, 0.5f, 0.5f).against(box, tilted, contact), Outcome::Unsolved);
    EXPECT_EQ(CapsuleCast({-3, 0, 0}, {1, 0, 0}, 0.5f, 0.5f).against(sphere, level, contact), Outcome::Unsolved);
    EXPECT_EQ(CapsuleCast({-3, 0, 0}, {1, 1, 0}, 0.5f, 0.5f).against(box, level, contact), Outcome::Unsolved)
        << "neither level nor straight down";
    EXPECT_EQ(CapsuleCast({-3, 0, 0}, {1.4f, 0, 0}, 0.5f, 0.5f).against(box, level, contact), Outcome::Miss)
        << "stops 0.1 short of the face";
    // The capsule's front starts at -3 + 0.5 = -2.5 and the face is at -1, a gap of 1.5. Of a
    // travel of 2 that is 0.75, and the normal points back against the motion.
    ASSERT_EQ(CapsuleCast({-3, 0, 0}, {2, 0, 0}, 0.5f, 0.5f).against(box, level, contact), Outcome::Hit);
    EXPECT_FLOAT_EQ(contact.fraction, 0.75f);
    EXPECT_FLOAT_EQ(contact.normal.x(), -1.0f);
}

} // namespace
} // namespace hari::test

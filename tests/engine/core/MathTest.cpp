/*
 * Pins down the rotation conventions of the math layer: angles in degrees, a left-handed sense of
 * turning, and the order in which the three Euler angles apply. Most checks turn a known axis and
 * compare the result with another axis, so a wrong sign or order shows up as a different
 * direction. Conversions are also run there and back, with the degenerate poses at straight up and
 * straight down tested apart.
 */
#include "engine/core/Math.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace hari::math {
namespace {

::testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    // The comparison is made per component and is strict, so a NaN in any component counts as a
    // mismatch.
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

std::string text(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST(Math, EulerAnglesTurnVectorsTheLeftHandedWay) {
    struct Case {
        Vec3 euler;
        Vec3 from;
        Vec3 to;
    };
    // The combined cases fix the order. For {90, 90, 0} on forward, the pitch gives -up and the
    // yaw leaves that alone; yaw first would give right, which the pitch would leave alone.
    const std::vector<Case> cases{
        {{0, 90, 0}, forward, right},
        {{0, -90, 0}, forward, -right},
        {{0, 90, 0}, right, -forward},
        {{90, 0, 0}, forward, -up},
        {{-90, 0, 0}, forward, up},
        {{90, 0, 0}, up, forward},
        {{0, 0, 90}, right, up},
        {{0, 0, 90}, forward, forward},
        {{0, 180, 0}, forward, -forward},
        // Roll first, then pitch, then yaw.
        {{90, 90, 0}, forward, -up},
        {{90, 90, 0}, right, -forward},
        {{0, 90, 90}, right, up},
        {{90, 0, 90}, right, forward},
        {{90, 90, 90}, right, right},
        {{90, 90, 90}, up, forward},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(fromEuler(c.euler) * c.from, c.to)) << text(c.euler) << " on " << text(c.from);
}

TEST(Math, EulerExtractionReturnsTheSameRotationNormalised) {
    struct Case {
        Vec3 euler;
        Vec3 expected;
    };
    // Each angle comes back in the range from 0 up to but not including 360, so -30 returns as 330
    // and 400 as 40. A pitch of 180 returns as yaw 180 with roll 180, which is the same rotation
    // written with a level pitch.
    const std::vector<Case> cases{
        {{0, 0, 0}, {0, 0, 0}},       {{10, 20, 30}, {10, 20, 30}},     {{-30, -45, -10}, {330, 315, 350}},
        {{45, 400, 0}, {45, 40, 0}},  {{80, 170, 250}, {80, 170, 250}}, {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{180, 0, 0}, {0, 180, 180}}, {{0, 720, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 extracted = toEuler(fromEuler(c.euler));
        // The angles are compared as plain numbers, so 359.99 where 0 is expected fails even
        // though the rotations nearly agree.
        EXPECT_TRUE(near(extracted, c.expected, 1e-2f)) << text(c.euler);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(extracted[i], 0.0f) << text(c.euler);
            EXPECT_LT(extracted[i], 360.0f) << text(c.euler);
        }
    }
}

// At a pitch of 90 or -90, yaw and roll turn about the same line, so many triples describe one
// rotation. The test therefore compares the rebuilt rotation with the first one and not the angles
// themselves; 89.99 covers the approach to that pose.
TEST(Math, EulerExtractionAtStraightUpOrDownStillGivesTheRotation) {
    for (const Vec3& euler :
         {Vec3{90, 30, 0}, Vec3{90, 30, 40}, Vec3{-90, 200, 10}, Vec3{270, 0, 45}, Vec3{89.99f, 10, 20}}) {
        const Quat original = fromEuler(euler);
        const Vec3 extracted = toEuler(original);
        EXPECT_LT(angle(fromEuler(extracted), original), 0.1f) << text(euler) << " came back as " << text(extracted);
    }
}

TEST(Math, LookRotationTurnsForwardToTheDirectionWithUpKeptUp) {
    for (const Vec3& direction : {forward, right, -right, -forward, Vec3{1, 1, 1}, Vec3{0, -3, 2}, Vec3{-2, 5, 0.1f}}) {
        const Quat q = lookRotation(direction);
        const Vec3 f = glm::normalize(direction);
        EXPECT_TRUE(near(q * forward, f)) << text(direction);
        // A level right axis rules out roll, but an upside-down pose has one too, which is why the
        // next check asks for an up axis that points upwards.
        EXPECT_NEAR(glm::dot(q * right, up), 0.0f, 1e-5f) << text(direction) << ": no roll";
        EXPECT_GT((q * up).y, 0.0f) << text(direction);
    }
    EXPECT_TRUE(near(toEuler(lookRotation(right)), {0, 90, 0}, 1e-3f));
    EXPECT_TRUE(near(toEuler(lookRotation({0, -1, 1})), {45, 0, 0}, 1e-3f));
    // A zero vector has no direction to normalise, so the result has to be the exact identity,
    // written with w first.
    EXPECT_EQ(lookRotation(Vec3(0.0f)), Quat(1, 0, 0, 0));
    const Quat rolled = lookRotation(forward, right);
    EXPECT_TRUE(near(rolled * up, right)) << "the up hint is honoured";
}

TEST(Math, LookingStraightUpOrDownPitchesWithoutRolling) {
    for (const Vec3& direction : {up, -up, Vec3{0, 5, 0}}) {
        const Quat q = lookRotation(direction);
        EXPECT_TRUE(near(q * forward, glm::normalize(direction))) << text(direction);
        // Here the direction is parallel to the usual up vector, so the two cannot determine a
        // right axis between them. The rotation must still be well defined and keep the yaw at 0.
        EXPECT_TRUE(near(q * right, right)) << text(direction) << ": right stays right, as a pitch of 90 leaves it";
        EXPECT_NEAR(toEuler(q).y, 0.0f, 1e-3f) << text(direction);
    }
}

TEST(Math, AngleBetweenRotations) {
    struct Case {
        Quat a;
        Quat b;
        float degrees;
    };
    const Quat yaw90 = fromEuler({0, 90, 0});
    // A quaternion and its negation are the same rotation, hence 0 for yaw90 and -yaw90. Yaws of
    // 10 and 350 are 20 apart, not 340.
    const std::vector<Case> cases{
        {Quat(1, 0, 0, 0), yaw90, 90},
        {yaw90, Quat(1, 0, 0, 0), 90},
        {yaw90, -yaw90, 0},
        {fromEuler({0, 10, 0}), fromEuler({0, 350, 0}), 20},
        {Quat(1, 0, 0, 0), fromEuler({0, 180, 0}), 180},
        {fromEuler({30, 0, 0}), fromEuler({30, 0, 0}), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(angle(c.a, c.b), c.degrees, 1e-2f) << c.degrees;
}

TEST(Math, SlerpTakesTheShortWayAndClampsT) {
    const Quat a = fromEuler({0, 10, 0});
    const Quat b = fromEuler({0, 350, 0});
    // Halfway from 10 to 350 the short way is 0; the long way round would pass through 180.
    EXPECT_NEAR(angle(slerp(a, b, 0.5f), Quat(1, 0, 0, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(angle(slerp(Quat(1, 0, 0, 0), fromEuler({0, 90, 0}), 0.5f), fromEuler({0, 45, 0})), 0.0f, 1e-2f);
    EXPECT_NEAR(angle(slerp(a, b, -1.0f), a), 0.0f, 1e-2f);
    EXPECT_NEAR(angle(slerp(a, b, 2.0f), b), 0.0f, 1e-2f);
    EXPECT_NEAR(angle(slerp(a, -a, 0.5f), a), 0.0f, 1e-2f) << "the same rotation written twice";
}

TEST(Math, WrapDegrees) {
    struct Case {
        float in;
        float out;
    };
    // The tiny negative input is the delicate one: -1e-7 plus 360 rounds to exactly 360 in a
    // float, which the upper bound below does not allow.
    for (const Case& c : {Case{0, 0}, Case{360, 0}, Case{-90, 270}, Case{725, 5}, Case{-720, 0}, Case{359.5f, 359.5f},
                          Case{-1e-7f, 0}}) {
        const float out = wrapDegrees(c.in);
        EXPECT_NEAR(out, c.out, 1e-4f) << c.in;
        EXPECT_LT(out, 360.0f) << c.in;
    }
}

} // namespace
} // namespace hari::math

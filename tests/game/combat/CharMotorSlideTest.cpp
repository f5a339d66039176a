#include "CharMotorFixture.h"

namespace hari::test {
namespace {

using combat::CharMotor;

// A hero set down on a 60 degree ramp rising along +z, far up, under a slope limit of 45.
struct SteepRamp {
    SteepRamp() {
        s.floor();
        s.ramp(60, 2, 120);
        const float along = 110.0f;
        const float rad = glm::radians(60.0f);
        motor.gameObject().setPosition({0, along * std::sin(rad) + 0.3f, 2 + along * std::cos(rad)});
    }

    MotorScene s;
    CharMotor& motor = s.hero({0, 0, 0}, 45);
};

TEST(CharMotorSlide, TooSteepGroundSlidesItDownAtSlidingSpeedSteeredByTheInput) {
    // Steering along the slide weighs 0.4, across it 1: the desired horizontal velocity is
    // 15 downhill plus 6 per unit of input along the slide, or 15 sideways.
    struct Case {
        const char* name;
        bool enabled;
        math::Vec3 input;
        float speed;
    };
    for (const Case& c :
         {Case{"no input", false, {0, 0, 0}, 15}, Case{"sliding enabled", true, {0, 0, 0}, 15},
          Case{"pushing uphill", false, {0, 0, 1}, 15 * 0.6f}, Case{"pushing downhill", false, {0, 0, -1}, 15 * 1.4f},
          Case{"steering across", false, {1, 0, 0}, 15 * std::sqrt(2.0f)}}) {
        SteepRamp r;
        r.motor.sliding.enabled = c.enabled;
        r.motor.inputMoveDirection = c.input;
        r.s.steps(50);
        const math::Vec3 from = r.motor.gameObject().position();
        r.s.steps(25);
        const math::Vec3 achieved = (r.motor.gameObject().position() - from) / 0.5f;
        ASSERT_TRUE(r.motor.grounded) << c.name;
        EXPECT_TRUE(r.motor.TooSteep()) << c.name;
        EXPECT_EQ(r.motor.IsSliding(), c.enabled) << c.name << ": sliding.enabled only tells";
        // The velocity asked for lies along the slope at that speed; the step's gravity comes on
        // top of it, and the capsule, pressed against the slope, does not slide any faster.
        const math::Vec3 along = r.motor.movement.velocity + math::Vec3(0, 20.0f * Time::fixedDeltaTime, 0);
        EXPECT_NEAR(glm::length(along), c.speed, 0.05f) << c.name;
        EXPECT_NEAR(glm::dot(along, r.motor.groundNormal), 0.0f, 0.02f) << c.name << ": along the slope";
        EXPECT_LT(along.z, 0.0f) << c.name << ": down it";
        EXPECT_NEAR(along.x, c.input.x > 0 ? -along.z : 0.0f, 0.02f) << c.name << ": sideways as much as down";
        EXPECT_NEAR(glm::length(achieved), c.speed, 0.5f) << c.name << ": the capsule moves as fast as it is driven";
    }
}

TEST(CharMotorSlide, AJumpFromTooSteepGroundLeansAwayFromTheSlope) {
    SteepRamp r;
    r.s.steps(10);
    ASSERT_TRUE(r.motor.TooSteep());
    const math::Vec3 normal = r.motor.groundNormal;
    r.motor.inputJump = true;
    r.s.steps(1);
    ASSERT_TRUE(r.motor.IsJumping());
    const math::Vec3 dir = r.motor.jumping.jumpDir;
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(dir, math::up))), 30.0f, 0.5f) << "halfway to the 60 degree normal";
    EXPECT_NEAR(
        glm::dot(glm::normalize(math::Vec3(dir.x, 0, dir.z)), glm::normalize(math::Vec3(normal.x, 0, normal.z))), 1.0f,
        1e-4f);
}

} // namespace
} // namespace hari::test

/*
 * Drives CharMotor over a floor or ramp and checks where the hero gets to as well as the velocity
 * the motor reports. The tests build a MotorScene, set speeds and input on the hero, run enough
 * fixed steps to reach a steady speed, and only then start measuring, since acceleration would
 * pull down an average taken earlier. The last test drives the motor by frames instead of fixed
 * steps.
 */
#include "CharMotorFixture.h"

namespace hari::test {
namespace {

using combat::CharMotor;

// Horizontal distance covered over `seconds` of steps, per second.
float groundSpeed(MotorScene& s, CharMotor& motor, float seconds) {
    // Rounds to the nearest step, because 0.5 / 0.02 in floats may fall just under 25 and a plain
    // cast would drop a step. `seconds` should be a whole number of fixed steps: the distance is
    // divided by it, not by the time actually stepped.
    const math::Vec3 from = motor.gameObject().position();
    s.steps(static_cast<int>(std::lround(seconds / Time::fixedDeltaTime)));
    return flatLength(motor.gameObject().position() - from) / seconds;
}

TEST(CharMotorWalk, TheTopSpeedInEachDirectionLiesOnTheEllipseOfTheThreeSpeeds) {
    struct Case {
        const char* name;
        float forward, sideways, backwards;
        float yaw;
        math::Vec3 direction;
        float speed;
    };
    // Directions have length 1, since the check along the input compares a dot product with 1.
    const math::Vec3 forwardLeft = glm::normalize(math::Vec3(-1, 0, 1));
    // On the ellipse with half-axes 6 (x) and 10 (z) along the diagonal: 1 / sqrt(0.5/36 + 0.5/100).
    const float ellipseDiagonal = 1.0f / std::sqrt(0.5f / 36.0f + 0.5f / 100.0f);
    for (const Case& c : {
             Case{"forward", 6, 6, 6, 0, {0, 0, 1}, 6},
             Case{"diagonal, all speeds 6", 6, 6, 6, 0, forwardLeft, 6},
             Case{"forward", 10, 6, 3, 0, {0, 0, 1}, 10},
             Case{"sideways", 10, 6, 3, 0, {1, 0, 0}, 6},
             Case{"backward", 10, 6, 3, 0, {0, 0, -1}, 3},
             Case{"forward-left diagonal", 10, 6, 3, 0, forwardLeft, ellipseDiagonal},
             Case{"forward of a hero facing +x", 10, 6, 3, 90, {1, 0, 0}, 10},
             Case{"backward of a hero facing +x", 10, 6, 3, 90, {-1, 0, 0}, 3},
         }) {
        MotorScene s;
        s.floor();
        CharMotor& motor = s.hero({0, 0, 0});
        motor.gameObject().setRotation(math::fromEuler({0, c.yaw, 0}));
        motor.movement.maxForwardSpeed = c.forward;
        motor.movement.maxSidewaysSpeed = c.sideways;
        motor.movement.maxBackwardsSpeed = c.backwards;
        motor.inputMoveDirection = c.direction;
        s.steps(25); // 10 units per second at 30 per second squared takes 0.33 s
        // Measures the distance covered, so a motor that reports the right velocity while its
        // capsule lags behind fails here.
        EXPECT_NEAR(groundSpeed(s, motor, 0.5f), c.speed, 0.02f) << c.name << ", " << c.forward;
        const math::Vec3 v = motor.movement.velocity;
        EXPECT_NEAR(flatLength(v), c.speed, 1e-3f) << c.name;
        EXPECT_NEAR(glm::dot(glm::normalize(math::Vec3(v.x, 0, v.z)), c.direction), 1.0f, 1e-4f)
            << c.name << ": along the input";
        EXPECT_TRUE(motor.grounded) << c.name;
    }
    EXPECT_NEAR(ellipseDiagonal, 7.276f, 1e-3f);
}

// The uphill factors fit 1 - (3t² - 2t³) with t = degrees / 90: 45 gives t = 1/2 and 0.5, 30 gives
// t = 1/3 and 1 - 7/27 = 20/27. Downhill the factor stays 1.
TEST(CharMotorWalk, SlopesScaleTheSpeedByTheSlopeCurve) {
    // The capsule keeps a 5 mm gap from what it touches, stepping back along the slope's normal
    // at each contact: uphill that costs about half a unit per second whatever the speed, so
    // the hero walks at 20, where that is a small share.
    struct Case {
        float degrees;
        float direction;
        float factor;
    };
    for (const Case& c : {Case{45, 1, 0.5f}, Case{30, 1, 20.0f / 27.0f}, Case{45, -1, 1.0f}}) {
        MotorScene s;
        s.floor();
        const float length = 80.0f;
        s.ramp(c.degrees, 2, length);
        // Uphill it starts on the floor before the ramp; downhill high up on it.
        const float along = c.direction > 0 ? 0.0f : length - 10.0f;
        const float rad = glm::radians(c.degrees);
        // The downhill start is 70 units up the ramp, for 45 degrees about y 49.8 and z 51.5, and
        // 0.3 above the surface so that the capsule settles onto it. The 65 steps at 20 per second
        // cover at most 26 units, so neither direction runs off an end of the ramp.
        const math::Vec3 start = c.direction > 0
                                     ? math::Vec3(0, 0, 0)
                                     : math::Vec3(0, along * std::sin(rad) + 0.3f, 2 + along * std::cos(rad));
        CharMotor& motor = s.hero(start, 60);
        // Three equal speeds turn the ellipse into a circle, so the slope factor is the one thing
        // that changes the speed.
        motor.movement.maxForwardSpeed = motor.movement.maxBackwardsSpeed = motor.movement.maxSidewaysSpeed = 20;
        motor.inputMoveDirection = {0, 0, c.direction};
        s.steps(40); // 20 units per second at 30 per second squared takes 0.67 s
        const math::Vec3 from = motor.gameObject().position();
        s.steps(25);
        const math::Vec3 moved = motor.gameObject().position() - from;
        ASSERT_TRUE(motor.grounded) << c.degrees;
        EXPECT_FALSE(motor.TooSteep()) << c.degrees;
        // Rise over run gives the signed slope, about 0.577 for 30 degrees up and -1 for 45 down.
        // A hero still on the floor or falling past the ramp would miss it.
        EXPECT_NEAR(moved.y / flatLength(moved), c.direction * std::tan(rad), 0.01f) << c.degrees << ": on the ramp";
        EXPECT_NEAR(glm::length(moved) / 0.5f, 20.0f * c.factor, 0.6f) << c.degrees << " " << c.direction;
        EXPECT_NEAR(glm::length(motor.movement.velocity), 20.0f * c.factor, 0.6f) << c.degrees << " " << c.direction;
    }
}

TEST(CharMotorWalk, WithoutControlItStopsOnTheGroundAndCoastsInTheAir) {
    MotorScene s;
    s.floor();
    CharMotor& walker = s.hero({0, 0, 0});
    CharMotor& jumper = s.hero({5, 0, 0});
    for (CharMotor* m : {&walker, &jumper})
        m->inputMoveDirection = {0, 0, 1};
    s.steps(25);
    jumper.inputJump = true;
    s.steps(2);
    ASSERT_TRUE(jumper.IsJumping());
    // Control is taken away only after the jumper is known to be in the air, so the two heroes
    // show the two behaviours under the same steps.
    walker.SetControllable(false);
    s.t.world.sendMessage(jumper.gameObject(), "SetControllable", false);
    EXPECT_FALSE(jumper.canControl) << "SetControllable is an operation";
    s.steps(5);
    EXPECT_NEAR(flatLength(walker.movement.velocity), 6.0f - 30.0f * 0.1f, 1e-3f) << "30 per second squared down";
    EXPECT_EQ(walker.GetDirection(), math::Vec3(0.0f)) << "the input is cleared";
    EXPECT_NEAR(jumper.movement.velocity.z, 6.0f, 1e-3f) << "keeps its speed in the air";
    // The remaining 3 units per second need five more steps; the other five show that braking ends
    // at zero and does not reverse.
    s.steps(10);
    EXPECT_NEAR(flatLength(walker.movement.velocity), 0.0f, 1e-4f);
    const float z = walker.gameObject().position().z;
    s.steps(10);
    EXPECT_NEAR(walker.gameObject().position().z, z, 1e-5f) << "standing";
}

TEST(CharMotorWalk, OffTheFixedUpdateItStepsWithEveryFrame) {
    MotorScene s;
    s.floor();
    CharMotor& motor = s.hero({0, 0, 0});
    motor.useFixedUpdate = false;
    motor.inputMoveDirection = {1, 0, 0};
    s.t.frames(50, 0.01f);
    float x = motor.gameObject().position().x;
    // At 0.01 s a frame, a 0.02 s physics step falls due on every second frame. A motor still tied
    // to it would move 0.12 and 0 in turn instead of 0.06 each time.
    for (int i = 0; i < 20; ++i) {
        s.t.frames(1, 0.01f);
        EXPECT_NEAR(motor.gameObject().position().x - x, 0.06f, 1e-4f)
            << "frame " << i << ", with or without a physics step";
        x = motor.gameObject().position().x;
    }
    s.t.world.time.timeScale = 0.0f;
    s.t.frames(3, 0.01f);
    EXPECT_EQ(motor.gameObject().position().x, x) << "a frame without game time moves nothing";
}

} // namespace
} // namespace hari::test

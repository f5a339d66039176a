#include "CharMotorFixture.h"

namespace hari::test {
namespace {

using combat::CharMotor;

// The take-off speed that rises baseHeight 1 against gravity 20.
const float takeOff = std::sqrt(2.0f * 1.0f * 20.0f);

// A hero standing on the floor at the origin, settled for a few steps.
struct Standing {
    Standing() {
        s.floor();
        s.steps(5);
    }

    float height() const { return motor.gameObject().position().y; }

    /// Highest point reached until the hero stands again.
    float peak() {
        float top = height();
        for (int i = 0; i < 400 && (i == 0 || !motor.grounded); ++i) {
            s.steps(1);
            top = std::max(top, height());
        }
        return top;
    }

    MotorScene s;
    CharMotor& motor = s.hero({0, 0, 0});
};

TEST(CharMotorJump, ATapTakesOffNear632AndIsCutToLimitVelocityYInTheAir) {
    Standing h;
    ASSERT_TRUE(h.motor.grounded);
    h.motor.inputJump = true;
    h.s.steps(1);
    h.motor.inputJump = false;
    EXPECT_FALSE(h.motor.grounded);
    EXPECT_TRUE(h.motor.IsJumping());
    EXPECT_NEAR(h.motor.movement.velocity.y, takeOff, 1e-3f);
    h.s.steps(1);
    EXPECT_NEAR(h.motor.movement.velocity.y, 5.0f - 20.0f * Time::fixedDeltaTime, 1e-3f)
        << "the kept speed is cut to 5, then one step of gravity";
    // Stepped at 0.02 s: one step at 6.32, then a rise from 4.6 down, about 0.7 in all.
    const float top = h.peak();
    EXPECT_LT(top, 1.0f) << "short of baseHeight";
    EXPECT_NEAR(top, 0.7f, 0.05f);
    EXPECT_FALSE(h.motor.IsJumping()) << "landed";
}

TEST(CharMotorJump, AboveTheTakeOffSpeedTheLimitLetsATapReachBaseHeight) {
    Standing h;
    h.motor.limitVelocityY = 10.0f;
    h.motor.inputJump = true;
    h.s.steps(1);
    h.motor.inputJump = false;
    // Stepping each 0.02 s at the speed at its start overshoots the exact 1.0 by about 6%.
    EXPECT_NEAR(h.peak(), 1.0f, 0.1f);
}

TEST(CharMotorJump, HoldingJumpKeepsTheRiseAt5ForAbout065Seconds) {
    // Game time moves in whole frames and the motor in 0.02 s steps, so the held phase can end
    // up to one step late, and at 60 frames a second one frame more.
    for (const float frame : {Time::fixedDeltaTime, 1.0f / 60.0f}) {
        Standing h;
        h.motor.inputJump = true;
        double drop = -1.0;
        float top = 0.0f;
        for (int i = 0; i < 600 && (i < 10 || !h.motor.grounded); ++i) {
            h.s.t.frames(1, frame);
            top = std::max(top, h.height());
            const double jumped = MotorScene::messages(h.motor).firstTime("OnJump");
            const double since = h.s.t.world.time.time - jumped;
            if (jumped >= 0 && drop < 0 && since > 0.05 && h.motor.movement.velocity.y < 4.99f)
                drop = since;
        }
        const float window = 4.1f / takeOff;
        EXPECT_NEAR(window, 0.65f, 0.005f);
        EXPECT_GE(drop, window - 1e-3) << "frame " << frame;
        EXPECT_LE(drop, window + Time::fixedDeltaTime + frame + 1e-3) << "frame " << frame;
        // 0.65 s at 5, then 5 * 5 / (2 * 20) = 0.625 to slow down: short of 1 + 4.1.
        EXPECT_NEAR(top, 3.9f, 0.15f) << "frame " << frame;
    }
}

TEST(CharMotorJump, ReleasingTheButtonOrACeilingEndsTheHeldPhase) {
    {
        Standing h;
        h.motor.inputJump = true;
        h.s.steps(10);
        h.motor.inputJump = false;
        h.s.steps(1);
        EXPECT_FALSE(h.motor.jumping.holdingJumpButton);
        EXPECT_NEAR(h.motor.movement.velocity.y, 5.0f - 20.0f * Time::fixedDeltaTime, 1e-3f);
    }
    {
        Standing h;
        h.s.box("ceiling", {0, 3.5f, 0}, {4, 1, 4});
        h.motor.inputJump = true;
        bool touched = false;
        for (int i = 0; i < 40 && !touched; ++i) {
            h.s.steps(1);
            touched = h.motor.IsTouchingCeiling();
        }
        ASSERT_TRUE(touched);
        EXPECT_FALSE(h.motor.jumping.holdingJumpButton) << "the rise was stopped";
        EXPECT_LT(h.height(), 1.01f) << "the head at 3 is under the ceiling";
        // One more step asks for what the blocked step achieved, less gravity; that is blocked too.
        h.s.steps(2);
        EXPECT_LT(h.motor.movement.velocity.y, 0.0f) << "falling, the button still held";
    }
}

TEST(CharMotorJump, APressUpTo02SecondsBeforeLandingJumpsOnLanding) {
    struct Outcome {
        std::vector<std::string> messages;
        double landed = -1;
        double jumped = -1;
    };
    // A fall from 2 units, first without a press, gives the landing time. The motor looks for
    // the press in the step after the one that lands, so with 0.02 s steps a press counts up
    // to 0.18 s before the landing step.
    auto drop = [](double pressBeforeLanding, double landing) {
        MotorScene s;
        s.floor();
        CharMotor& motor = s.hero({0, 2, 0});
        for (int i = 0; i < 100; ++i) {
            const double next = s.t.world.time.time + Time::fixedDeltaTime;
            if (pressBeforeLanding > 0 && next + 1e-6 >= landing - pressBeforeLanding)
                motor.inputJump = true;
            s.steps(1);
        }
        const MotorMessages& m = MotorScene::messages(motor);
        return Outcome{m.names(), m.firstTime("OnLand"), m.firstTime("OnJump")};
    };
    const Outcome plain = drop(0, 0);
    ASSERT_GT(plain.landed, 0.3);
    EXPECT_EQ(plain.messages, (std::vector<std::string>{"OnFall", "OnLand"}));
    for (const double early : {0.06, 0.16}) {
        const Outcome pressed = drop(early, plain.landed);
        EXPECT_EQ(pressed.messages, (std::vector<std::string>{"OnFall", "OnLand", "OnJump", "OnLand"})) << early;
        EXPECT_NEAR(pressed.jumped, plain.landed + Time::fixedDeltaTime, 1e-4) << "the step after landing";
    }
    const Outcome tooEarly = drop(0.3, plain.landed);
    EXPECT_EQ(tooEarly.messages, (std::vector<std::string>{"OnFall", "OnLand"})) << "held from too early: no jump";
}

TEST(CharMotorJump, WithFreezeGravityItNeitherFallsNorJumps) {
    MotorScene s;
    s.floor();
    CharMotor& flying = s.hero({0, 3, 0});
    flying.freezeGravity = true;
    CharMotor& standing = s.hero({3, 0, 0});
    standing.freezeGravity = true;
    standing.inputJump = true;
    s.steps(50);
    EXPECT_NEAR(flying.gameObject().position().y, 3.0f, 1e-4f);
    EXPECT_EQ(flying.movement.velocity.y, 0.0f);
    EXPECT_NEAR(standing.gameObject().position().y, 0.0f, 0.01f);
    EXPECT_TRUE(standing.grounded);
    EXPECT_EQ(MotorScene::messages(standing).firstTime("OnJump"), -1.0);
}

TEST(CharMotorJump, JumpingFallingAndLandingAreToldToTheObject) {
    MotorScene s;
    s.floor();
    s.box("ledge", {0, 0.5f, 0}, {4, 1, 4});
    CharMotor& motor = s.hero({0, 1, 0});
    s.steps(5);
    EXPECT_TRUE(MotorScene::messages(motor).names().empty()) << "standing still says nothing";
    motor.inputJump = true;
    s.steps(1);
    motor.inputJump = false;
    s.stepsUntilGrounded(motor);
    EXPECT_EQ(MotorScene::messages(motor).names(), (std::vector<std::string>{"OnJump", "OnLand"}));
    motor.inputMoveDirection = {1, 0, 0};
    for (int i = 0; i < 100 && motor.gameObject().position().y > 0.5f; ++i)
        s.steps(1);
    s.stepsUntilGrounded(motor);
    EXPECT_EQ(MotorScene::messages(motor).names(), (std::vector<std::string>{"OnJump", "OnLand", "OnFall", "OnLand"}))
        << "walking off the ledge falls without a jump";
    motor.SetVelocity({0, 8, 0});
    EXPECT_FALSE(motor.grounded);
    EXPECT_EQ(MotorScene::messages(motor).names().back(), "OnExternalVelocity");
    s.steps(1);
    EXPECT_NEAR(motor.movement.velocity.y, 5.0f - 20.0f * Time::fixedDeltaTime, 1e-3f)
        << "launched, and cut to limitVelocityY like any airborne rise";
    EXPECT_FALSE(motor.IsJumping()) << "a launch is no jump";
}

} // namespace
} // namespace hari::test

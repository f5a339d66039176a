#include "CharMotorFixture.h"

namespace hari::test {
namespace {

using combat::CharMotor;
using Transfer = combat::MovementTransferOnJump;

// The mover moves its platform after the motor's step, so the hero follows the platform's
// motion up to the step before: it is one step, 0.06 units, behind.
constexpr float lag = 3.0f * Time::fixedDeltaTime;

// A hero standing at the centre of a platform that moves along +x at 3 units per second.
struct Riding {
    explicit Riding(Transfer mode) {
        motor.movingPlatform.movementTransfer = mode;
        s.steps(50);
    }

    float heroX() const { return motor.gameObject().position().x; }
    float deckX() const { return deck.gameObject().position().x; }

    MotorScene s;
    CharMotor& motor = s.hero({0, 0, 0});
    PlatformMover& deck = s.platform({0, 0, 0}, {3, 0, 0});
};

TEST(CharMotorPlatform, ItRidesAMovingPlatformAndMeasuresItsVelocity) {
    Riding r(Transfer::None);
    EXPECT_TRUE(r.motor.grounded);
    EXPECT_TRUE(r.motor.movingPlatform.activePlatform == &r.deck.gameObject());
    EXPECT_NEAR(r.heroX(), r.deckX() - lag, 1e-3f) << "carried 3 units in 1 s";
    EXPECT_NEAR(r.deckX(), 3.0f, 0.01f);
    EXPECT_NEAR(glm::distance(r.motor.movingPlatform.platformVelocity, math::Vec3(3, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(r.motor.movement.velocity), 0.0f, 1e-3f) << "the carried motion is not its own";
    EXPECT_TRUE(MotorScene::messages(r.motor).names().empty());
}

TEST(CharMotorPlatform, TheTransferModeDecidesWhatAJumpKeepsOfThePlatformsMotion) {
    struct Case {
        Transfer mode;
        // Distance covered in the air, as a share of the platform's.
        float shareLow, shareHigh;
        // Its own velocity along x at the top of the jump.
        float apexVelocity;
    };
    for (const Case& c :
         {Case{Transfer::None, -0.01f, 0.01f, 0.0f},
          // Taken at take-off, then air control brakes it at 20 per second squared.
          Case{Transfer::InitTransfer, 0.08f, 0.2f, 0.0f}, Case{Transfer::PermaTransfer, 0.95f, 1.05f, 3.0f},
          // Carried, not its own velocity.
          Case{Transfer::PermaLocked, 0.99f, 1.01f, 0.0f}}) {
        const int mode = static_cast<int>(c.mode);
        Riding r(c.mode);
        const float hero0 = r.heroX();
        const float deck0 = r.deckX();
        r.motor.inputJump = true;
        r.s.steps(1);
        r.motor.inputJump = false;
        ASSERT_TRUE(r.motor.IsJumping()) << mode;
        r.s.steps(15);
        EXPECT_NEAR(r.motor.movement.velocity.x, c.apexVelocity, 1e-3f) << mode;
        ASSERT_GT(r.s.stepsUntilGrounded(r.motor), 0) << mode;
        const float share = (r.heroX() - hero0) / (r.deckX() - deck0);
        EXPECT_GE(share, c.shareLow) << mode;
        EXPECT_LE(share, c.shareHigh) << mode;
        EXPECT_TRUE(r.motor.movingPlatform.activePlatform == &r.deck.gameObject()) << mode << ": landed on it again";
        r.s.steps(20);
        const float offset = r.heroX() - r.deckX();
        r.s.steps(10);
        EXPECT_NEAR(r.heroX() - r.deckX(), offset, 1e-3f) << mode << ": riding again";
        EXPECT_NEAR(r.motor.movement.velocity.x, 0.0f, 1e-3f)
            << mode << ": the platform's velocity came off on landing";
    }
}

TEST(CharMotorPlatform, LandingOnAMovingPlatformKeepsItsVelocityOffTheCharacter) {
    // Its velocity is known only two steps after landing; still on it then, nothing comes off.
    MotorScene s;
    CharMotor& motor = s.hero({0, 1, 0});
    motor.movingPlatform.movementTransfer = Transfer::PermaTransfer;
    PlatformMover& deck = s.platform({0, 0, 0}, {3, 0, 0});
    ASSERT_GT(s.stepsUntilGrounded(motor), 0);
    s.steps(10);
    EXPECT_NEAR(motor.movingPlatform.platformVelocity.x, 3.0f, 1e-3f);
    EXPECT_NEAR(motor.movement.velocity.x, 0.0f, 1e-3f);
    const float offset = motor.gameObject().position().x - deck.gameObject().position().x;
    s.steps(10);
    EXPECT_NEAR(motor.gameObject().position().x - deck.gameObject().position().x, offset, 1e-3f);
}

TEST(CharMotorPlatform, ItRidesLiftsUpAndDownWithoutLeavingTheGround) {
    for (const float speed : {2.0f, -2.0f}) {
        MotorScene s;
        CharMotor& motor = s.hero({0, 0, 0});
        PlatformMover& lift = s.platform({0, 0, 0}, {0, speed, 0});
        s.steps(50);
        EXPECT_TRUE(motor.grounded) << speed;
        const float top = lift.gameObject().position().y + 0.25f;
        EXPECT_NEAR(top, speed, 1e-3f);
        // A step behind the lift, and the capsule's 5 mm gap above it.
        EXPECT_NEAR(motor.gameObject().position().y, top - speed * Time::fixedDeltaTime + 0.005f, 2e-3f) << speed;
        EXPECT_TRUE(MotorScene::messages(motor).names().empty()) << speed << ": no fall";
    }
}

TEST(CharMotorPlatform, ATurningPlatformTurnsAndCarriesTheCharacterRoundItsCentre) {
    MotorScene s;
    CharMotor& motor = s.hero({2, 0, 0});
    s.platform({0, 0, 0}, {0, 0, 0}).yawRate = 90.0f;
    s.steps(50);
    // A quarter turn clockwise seen from above, less the last step's 1.8 degrees.
    const float turned = 90.0f - 90.0f * Time::fixedDeltaTime;
    const math::Vec3 at = motor.gameObject().position();
    EXPECT_NEAR(at.x, 2.0f * std::cos(glm::radians(turned)), 0.01f);
    EXPECT_NEAR(at.z, -2.0f * std::sin(glm::radians(turned)), 0.01f);
    EXPECT_NEAR(motor.gameObject().eulerAngles().y, turned, 0.1f);
    EXPECT_TRUE(motor.grounded);
}

} // namespace
} // namespace hari::test

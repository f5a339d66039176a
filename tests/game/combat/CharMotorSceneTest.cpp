/*
 * Checks how the motor's settings travel between scene JSON and the component: loading them,
 * writing them back, copying them with the object and refusing bad ones. The tests share one small
 * scene, a floor and a hero, into which each puts its own motor settings. Settings and run-time
 * state are kept apart throughout: state is written out for inspection, but a scene may not set it
 * and a copy does not inherit it. The last test builds its object in code to leave out the
 * capsule.
 */
#include "CharMotorFixture.h"

#include "engine/scene/SceneLoader.h"

namespace hari::test {
namespace {

using combat::CharMotor;

// Completes the given motor settings with the type name, so callers list only the fields they care
// about. The floor's centre is at -0.5 and it is 1 high, which puts its top at y = 0, where the
// hero, given no position, has its feet.
nlohmann::json heroScene(const nlohmann::json& motor) {
    nlohmann::json motorComponent = motor;
    motorComponent["type"] = "CharMotor";
    return {
        {"objects",
         {{{"id", "floor"},
           {"position", {0, -0.5, 0}},
           {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}}},
          {{"id", "hero"}, {"components", {{{"type", "CharacterCapsule"}, {"center", {0, 1, 0}}}, motorComponent}}}}}};
}

// Loads a scene into a throwaway world and returns the error lines. The template callback always
// fails, which is fine as long as the scene uses only plain objects.
std::vector<std::string> loadErrors(const nlohmann::json& scene) {
    TestWorld t;
    DataErrors found;
    SceneLoader loader(t.world, [](std::string_view, std::string& error) -> GameObject* {
        error = "no templates here";
        return nullptr;
    });
    loader.loadJson(scene, "motor.json", found);
    const std::vector<std::string> errors = found.lines();
    return errors;
}

TEST(CharMotorScene, ScenesSetTheNestedRecordsAndTheDumpShowsTheirState) {
    TestWorld t;
    t.load(heroScene({{"limitVelocityY", 8},
                      {"movement",
                       {{"maxForwardSpeed", 10},
                        {"slopeSpeedMultiplier", {{{"time", 0}, {"value", 1}}, {{"time", 90}, {"value", 0.5}}}}}},
                      {"jumping", {{"extraHeight", 2}}},
                      {"movingPlatform", {{"movementTransfer", "PermaLocked"}}},
                      {"sliding", {{"enabled", true}, {"slidingSpeed", 12}}}}));
    // The steps let the hero meet the floor, which fills in grounded, activePlatform and
    // collisionFlags for the checks below.
    t.frames(3, Time::fixedDeltaTime);
    GameObject& hero = t.object("hero");
    const CharMotor& motor = *hero.getComponent<CharMotor>();
    EXPECT_EQ(motor.limitVelocityY, 8.0f);
    EXPECT_EQ(motor.movement.maxForwardSpeed, 10.0f);
    EXPECT_EQ(motor.movement.maxSidewaysSpeed, 6.0f) << "left out, kept";
    EXPECT_NEAR(motor.movement.slopeSpeedMultiplier.evaluate(90), 0.5f, 1e-6f);
    EXPECT_EQ(motor.jumping.extraHeight, 2.0f);
    EXPECT_EQ(motor.movingPlatform.movementTransfer, combat::MovementTransferOnJump::PermaLocked);
    EXPECT_EQ(motor.sliding.slidingSpeed, 12.0f);

    const TypeInfo& type = motor.type();
    std::vector<std::string> names;
    for (const FieldInfo& f : type.fields)
        names.push_back(f.name);
    // Compares the whole list in order, so adding, renaming or moving a described field means
    // changing it here too.
    EXPECT_EQ(names, (std::vector<std::string>{"canControl", "useFixedUpdate", "freezeGravity", "limitVelocityY",
                                               "inputMoveDirection", "inputJump", "movement", "jumping",
                                               "movingPlatform", "sliding", "grounded", "groundNormal"}));
    EXPECT_EQ(type.field("grounded")->write(motor), true);
    const nlohmann::json platform = type.field("movingPlatform")->write(motor);
    EXPECT_EQ(platform["movementTransfer"], "PermaLocked");
    EXPECT_EQ(platform["activePlatform"], "#floor") << "what it stands on";
    EXPECT_EQ(type.field("movement")->write(motor)["collisionFlags"], CharacterCapsule::below);

    // Copied while the original stands on the floor and read before any further step, so a
    // platform or flags found here could only have come from the original.
    const CharMotor& copy = *t.world.instantiate(hero, math::Vec3(5, 0, 0)).getComponent<CharMotor>();
    EXPECT_EQ(copy.movement.maxForwardSpeed, 10.0f);
    EXPECT_EQ(copy.movingPlatform.movementTransfer, combat::MovementTransferOnJump::PermaLocked);
    EXPECT_FALSE(copy.movingPlatform.activePlatform) << "a copy starts off any platform";
    EXPECT_EQ(copy.movement.collisionFlags, 0);
}

TEST(CharMotorScene, BadSettingsAreLoadErrorsNamingTheMember) {
    struct Case {
        nlohmann::json motor;
        std::string error;
    };
    // Each case has a single mistake, so exactly one error is expected. Only part of the message
    // is matched. Keys count from 0: with times 10 and 0, key 1 is the one that fails to increase.
    for (const Case& c : {
             Case{{{"movement", {{"velocity", {1, 0, 0}}}}}, "field 'CharMotor.movement': velocity: is run-time state"},
             Case{{{"movement", {{"maxSidewaysSpeed", 0}}}}, "maxSidewaysSpeed: must be above 0"},
             Case{{{"movement",
                    {{"slopeSpeedMultiplier", {{{"time", 10}, {"value", 1}}, {{"time", 0}, {"value", 1}}}}}}},
                  "key 1: times must increase"},
             Case{{{"jumping", {{"hight", 1}}}}, "unknown field 'hight'"},
             Case{{{"movingPlatform", {{"movementTransfer", "Sideways"}}}},
                  "expected one of None, InitTransfer, PermaTransfer, PermaLocked"},
             Case{{{"movingPlatform", {{"activePlatform", "#floor"}}}}, "activePlatform: is run-time state"},
             Case{{{"grounded", false}}, "field 'CharMotor.grounded': is run-time state"},
         }) {
        const std::vector<std::string> errors = loadErrors(heroScene(c.motor));
        // Has to be an ASSERT, since errors[0] is read next and would not exist in an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.motor.dump();
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST(CharMotorScene, WithoutACapsuleItLogsAnErrorAndStaysPut) {
    MotorScene s;
    GameObject& ghost = s.t.world.createObject("ghost");
    ghost.setPosition({0, 3, 0});
    CharMotor& motor = ghost.addComponent<CharMotor>();
    // Asks for a walk while hanging at height 3, so either moving or falling would change the
    // position, which is compared exactly.
    motor.inputMoveDirection = {1, 0, 0};
    s.steps(10);
    EXPECT_TRUE(logged(log::Level::Error, "CharMotor of 'ghost' needs a CharacterCapsule"));
    EXPECT_EQ(ghost.position(), math::Vec3(0, 3, 0));
}

} // namespace
} // namespace hari::test

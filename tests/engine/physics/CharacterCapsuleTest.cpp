/*
 * Drives a CharacterCapsule through move() in small scenes built in code and checks where it ends
 * up, which flags come back and who hears of its contacts. Ground supplies the floor, hero, ramp
 * and walking loop. A typical test creates the hero, settles it, walks it and then reads the
 * position, which is that of its feet. Sizes set in code need a physics step to take effect, so a
 * step comes before the first checked move.
 */
#include "PhysicsFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace hari::test {
namespace {

constexpr int below = CharacterCapsule::below;
constexpr int sides = CharacterCapsule::sides;

// A floor whose top is y = 0, and a hero capsule two units tall standing on its feet.
struct Ground {
    Ground() { s.box("floor", {0, -0.5f, 0}, {40, 1, 40}); }

    CharacterCapsule& hero(const math::Vec3& feet, const std::string& name = "hero") {
        auto& capsule = s.object(name, feet).addComponent<CharacterCapsule>();
        // Half the two-unit height, which puts the object's origin at the feet, so position().y
        // can be compared directly with floor, ledge and ramp heights.
        capsule.center = {0, 1, 0};
        return capsule;
    }

    // Makes the sizes set in code take effect and sets the hero down.
    void settle(CharacterCapsule& capsule) {
        s.steps(1);
        // Contact with the floor is made here, so a test's own moves start from a grounded
        // capsule.
        capsule.move({0, -1, 0});
    }

    // A ramp whose top rises along +z from the floor at z = 1.
    void ramp(float degrees) {
        math::Quat tilt = math::fromEuler({degrees, 0, 0});
        // The top must lean back towards the walker at -z. Testing the tilted up vector and
        // flipping the angle if needed makes this independent of the sign convention of fromEuler.
        if ((tilt * math::up).z > 0.0f)
            tilt = math::fromEuler({-degrees, 0, 0});
        // The offset (0, 0.1, -6) is the near edge of the top face: half the thickness up and half
        // the length back. Subtracting it after rotation pins that edge at z = 1 on the floor for
        // any angle.
        BoxCollider& ramp = s.box("ramp", math::Vec3(0, 0, 1) - tilt * math::Vec3(0, 0.1f, -6), {4, 0.2f, 12});
        ramp.gameObject().setRotation(tilt);
    }

    // Walks as the character motor does, pressing down to keep to the ground.
    static void walk(CharacterCapsule& capsule, const math::Vec3& step, int moves) {
        // The press is never shorter than the step itself. A step of 0.1 with a stepOffset of 0.3
        // moves by (0.1, -0.3, 0) in one call.
        const float press = std::max(capsule.stepOffset, glm::length(step));
        for (int i = 0; i < moves; ++i)
            capsule.move(step - math::Vec3(0, press, 0));
    }

    PhysicsScene s;
};

TEST(PhysicsCapsule, StandsOnTheFloorWithoutSinking) {
    Ground g;
    CharacterCapsule& hero = g.hero({0, 0.5f, 0});
    g.s.steps(1);
    // The feet are 0.5 up, so the floor cuts this one-unit descent short and is the one contact.
    EXPECT_EQ(hero.move({0, -1, 0}), below);
    EXPECT_TRUE(hero.isGrounded);
    // Fifty blocked presses ask for 15 units of descent in total, which would add up a sinking too
    // small to see in one move.
    for (int i = 0; i < 50; ++i)
        hero.move({0, -0.3f, 0});
    EXPECT_EQ(hero.collisionFlags, below);
    EXPECT_GE(hero.gameObject().position().y, 0.0f);
    EXPECT_LT(hero.gameObject().position().y, 0.01f);
}

TEST(PhysicsCapsule, FallsFreelyWithNothingBelow) {
    Ground g;
    CharacterCapsule& hero = g.hero({0, 5, 0});
    g.s.steps(1);
    EXPECT_EQ(hero.move({0, -0.1f, 0}), 0);
    EXPECT_FALSE(hero.isGrounded);
    // With nothing in reach the whole move is applied: 5 - 0.1 = 4.9.
    EXPECT_NEAR(hero.gameObject().position().y, 4.9f, 1e-5f);
}

TEST(PhysicsCapsule, SlidesAlongAWall) {
    Ground g;
    g.s.box("wall", {1.5f, 1.5f, 0}, {1, 3, 20});
    CharacterCapsule& hero = g.hero({0, 0, 0});
    g.settle(hero);
    // Asks for 20 * 0.1 = 2 units on both axes. The wall ends x at 1 - 0.5 = 0.5, while z still
    // gets its full 2.
    Ground::walk(hero, {0.1f, 0, 0.1f}, 20);
    const math::Vec3 at = hero.gameObject().position();
    EXPECT_NEAR(at.x, 0.5f, 0.01f) << "held off the wall face at x = 1 by its radius";
    EXPECT_NEAR(at.z, 2.0f, 0.05f) << "the blocked part of the move turns along the wall";
    // The flags are bits that combine: the last move meets the wall sideways and the floor through
    // its press.
    EXPECT_EQ(hero.collisionFlags, sides | below);
}

TEST(PhysicsCapsule, OtherCapsulesBlockIt) {
    Ground g;
    CharacterCapsule& hero = g.hero({0, 0, 0});
    CharacterCapsule& other = g.hero({2, 0, 0}, "other");
    g.settle(hero);
    Ground::walk(hero, {0.1f, 0, 0}, 30);
    // Three units are asked for, but two radii of 0.5 keep the centres 1 apart, so the hero stops
    // at 2 - 1 = 1 and must not push the other capsule.
    EXPECT_NEAR(hero.gameObject().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(other.gameObject().position().x, 2.0f, 1e-6f);
}

TEST(PhysicsCapsule, ClimbsLedgesUpToTheStepOffsetOnly) {
    struct Case {
        float ledge;
        bool climbs;
    };
    // The step offset stays at its default, so these cases rely on that default lying between 0.25
    // and 0.4.
    for (const Case& c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.4f, false}}) {
        Ground g;
        // The top lies at the ledge height and the near face at z = 3 - 2 = 1.
        g.s.box("ledge", {0, c.ledge / 2, 3}, {4, c.ledge, 4});
        CharacterCapsule& hero = g.hero({0, 0, 0});
        g.settle(hero);
        Ground::walk(hero, {0, 0, 0.1f}, 30);
        const math::Vec3 at = hero.gameObject().position();
        if (c.climbs) {
            EXPECT_NEAR(at.y, c.ledge, 0.01f) << c.ledge;
            EXPECT_GT(at.z, 2.8f) << c.ledge << ": climbing costs a little headway";
        } else {
            EXPECT_LT(at.y, 0.01f) << c.ledge;
            // The centre of the round bottom is 0.5 up, 0.1 above the edge, so they touch
            // sqrt(0.25 - 0.01) = 0.49 before the face, near z = 0.51.
            EXPECT_LT(at.z, 0.52f) << c.ledge << ": held where its round bottom meets the ledge's edge";
        }
    }
}

TEST(PhysicsCapsule, WalksUpSlopesWithinTheSlopeLimitOnly) {
    struct Case {
        float degrees;
        bool climbs;
    };
    // The slope limit is also the default and has to lie between these two angles.
    for (const Case& c : {Case{30, true}, Case{60, false}}) {
        Ground g;
        g.ramp(c.degrees);
        CharacterCapsule& hero = g.hero({0, 0, 0});
        g.settle(hero);
        Ground::walk(hero, {0, 0, 0.1f}, 30);
        const math::Vec3 at = hero.gameObject().position();
        if (c.climbs) {
            // The round bottom meets the ramp near z = 0.87, so a full 3 units of headway would
            // climb about 2.13 * tan 30 = 1.2. The bound leaves room for losses.
            EXPECT_GT(at.y, 0.8f) << c.degrees;
            EXPECT_TRUE(hero.isGrounded) << c.degrees;
        } else {
            EXPECT_LT(at.y, 0.05f) << c.degrees;
            EXPECT_LT(at.z, 1.0f) << c.degrees;
        }
    }
}

TEST(PhysicsCapsule, GravityAloneKeepsItGroundedOnEveryStepOnceItLands) {
    // Falls under gravity and, like a mover that does not press down, starts each step from
    // rest once grounded: one step's fall is then shorter than the gap kept above the ground.
    class Faller final : public Component {
    public:
        float fall = 0.0f;
        void onPhysicsStep() override {
            auto* capsule = gameObject().getComponent<CharacterCapsule>();
            const float dt = world().time.fixedDeltaTime;
            // isGrounded is the result of the previous move. On the ground the fall restarts, so
            // with a step of 0.02 s the move is just 9.81 * 0.02 * 0.02 = 0.004 units long.
            fall = (capsule->isGrounded ? 0.0f : fall) + 9.81f * dt;
            capsule->move({0, -fall * dt, 0});
        }
    };
    struct Case {
        float degrees;
        float groundAtHero;
    };
    // The hero stands at z = 3, two units past the foot of the ramp, so the surface under its
    // centre is 2 * tan(angle) high: 1.15 at 30 degrees and 2 at 45.
    for (const Case& c : {Case{0, 0}, Case{30, 2 * std::tan(glm::radians(30.0f))}, Case{45, 2}}) {
        SCOPED_TRACE(c.degrees);
        Ground g;
        if (c.degrees > 0)
            g.ramp(c.degrees);
        CharacterCapsule& hero = g.hero({0, c.groundAtHero + 0.5f, 3});
        hero.gameObject().addComponent<Faller>();
        int landedAt = -1;
        for (int step = 0; step < 100; ++step) {
            g.s.steps(1);
            if (landedAt < 0 && hero.isGrounded)
                landedAt = step;
            // From the landing step on, a single step without ground fails the case.
            if (landedAt >= 0) {
                ASSERT_TRUE(hero.isGrounded) << "step " << step << ", landed at step " << landedAt;
            }
        }
        ASSERT_GE(landedAt, 0);
        // The round bottom touches a slope beside the point under its centre.
        const float rest = c.groundAtHero + hero.radius * (1 / std::cos(glm::radians(c.degrees)) - 1);
        const float feet = hero.gameObject().position().y;
        EXPECT_GE(feet, rest - 1e-3f);
        EXPECT_LT(feet, rest + 0.02f);
        EXPECT_NEAR(glm::length(hero.velocity), 0.0f, 1e-3f) << "at rest, not bobbing";
    }
}

TEST(PhysicsCapsule, ReportsEachContactOfAMoveToItsListeners) {
    Ground g;
    BoxCollider& wall = g.s.box("wall", {1.5f, 1.5f, 0}, {1, 3, 4});
    CharacterCapsule& hero = g.hero({0.4f, 0, 0});
    HitLog& log = hero.gameObject().addComponent<HitLog>();
    g.settle(hero);
    // Settling has already reported the floor, so both lists are emptied to hold the hits of the
    // next move alone.
    log.hits.clear();
    log.names.clear();
    hero.move({0.3f, -0.1f, 0});
    // The sideways part is carried out before the downward part. Each hit gives the direction of
    // its own part, not that of the whole move.
    ASSERT_EQ(log.names, (std::vector<std::string>{"wall", "floor"}));
    const CapsuleHit& side = log.hits[0];
    EXPECT_EQ(side.capsule, &hero);
    EXPECT_EQ(side.collider, &wall);
    EXPECT_NEAR(glm::distance(side.normal, math::Vec3(-1, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(side.moveDirection, math::Vec3(1, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(side.point.x, 1.0f, 0.01f);
    const CapsuleHit& ground = log.hits[1];
    EXPECT_NEAR(glm::distance(ground.normal, math::Vec3(0, 1, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(ground.moveDirection, math::Vec3(0, -1, 0)), 0.0f, 1e-3f);
}

TEST(PhysicsCapsule, WhatItsMovesTouchCollidesOncePerMeeting) {
    Ground g;
    g.s.box("wall", {1.5f, 1.5f, 0}, {1, 3, 4});
    CharacterCapsule& hero = g.hero({0, 0, 0});
    g.settle(hero);
    auto walkFrames = [&](const math::Vec3& step, int frames) {
        for (int i = 0; i < frames; ++i) {
            Ground::walk(hero, step, 1);
            g.s.steps(1);
        }
    };
    // The wall is reached after five moves, and the other five keep touching it without adding
    // lines.
    walkFrames({0.1f, 0, 0}, 10);
    EXPECT_EQ(g.s.journal, (std::vector<std::string>{"floor: collide hero", "hero: collide floor", "wall: collide hero",
                                                     "hero: collide wall"}));
    g.s.journal.clear();
    // Backing off by half a unit ends the meeting with the wall, so the return counts as a new
    // one.
    walkFrames({-0.1f, 0, 0}, 5);
    walkFrames({0.1f, 0, 0}, 10);
    EXPECT_EQ(g.s.journal, (std::vector<std::string>{"wall: collide hero", "hero: collide wall"}))
        << "the floor was never left";
}

TEST(PhysicsCapsule, VelocityIsTheMoveAchievedOverItsTime) {
    // Moves a tenth of a unit along +x every physics step.
    class Stepper final : public Component {
    public:
        void onPhysicsStep() override { gameObject().getComponent<CharacterCapsule>()->move({0.1f, 0, 0}); }
    };
    Ground g;
    g.s.box("wall", {3.5f, 1.5f, 0}, {1, 3, 4});
    CharacterCapsule& hero = g.hero({0, 0.5f, 0});
    hero.gameObject().addComponent<Stepper>();
    g.s.steps(5);
    EXPECT_NEAR(glm::distance(hero.velocity, math::Vec3(5, 0, 0)), 0.0f, 1e-3f);
    // The wall face at x = 3 stops the centre at 2.5, after 25 steps of 0.1, so the last of these
    // 40 steps achieve no movement.
    g.s.steps(40);
    EXPECT_NEAR(glm::length(hero.velocity), 0.0f, 1e-3f) << "stopped by the wall";
    // Otherwise the steps run by the next frame would move the hero as well.
    hero.gameObject().getComponent<Stepper>()->setEnabled(false);
    g.s.t.frames(1, 0.05f);
    hero.move({-0.1f, 0, 0});
    // -0.1 / 0.05 = -2, where the fixed step of 0.02 would have given -5.
    EXPECT_NEAR(hero.velocity.x, -2.0f, 1e-3f) << "outside a step the move takes the frame's time";
}

TEST(PhysicsCapsule, ADisabledCapsuleRefusesToMove) {
    Ground g;
    CharacterCapsule& hero = g.hero({0, 3, 0});
    hero.setEnabled(false);
    EXPECT_EQ(hero.move({0, -1, 0}), 0);
    // Exact equality is intended, since a refused move must leave the position untouched.
    EXPECT_EQ(hero.gameObject().position().y, 3.0f);
    EXPECT_TRUE(logged(log::Level::Warning, "CharacterCapsule of 'hero' cannot move"));
}

TEST(PhysicsCapsule, ItsStateIsShownButCannotBeSetByScenes) {
    Ground g;
    CharacterCapsule& hero = g.hero({0, 0.5f, 0});
    g.settle(hero);
    const TypeInfo& type = hero.type();
    // Here write turns a member's value into JSON, so the state can be shown although loading it
    // from a scene is an error.
    EXPECT_EQ(type.field("isGrounded")->write(hero), true);
    EXPECT_EQ(type.field("collisionFlags")->write(hero), below);
    EXPECT_EQ(type.field("velocity")->write(hero).size(), 3u);
    const auto errors = physicsLoadErrors(
        {{"objects", {{{"id", "hero"}, {"components", {{{"type", "CharacterCapsule"}, {"isGrounded", true}}}}}}}});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("field 'CharacterCapsule.isGrounded'"), std::string::npos) << errors[0];
}

} // namespace
} // namespace hari::test

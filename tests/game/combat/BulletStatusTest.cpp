/*
 * Fires bolts along +z through an arena and checks whom they hurt, what stops them and how long
 * they last. The arena's objects stand in a row at known distances, so the game time that is run
 * decides how far a bolt has got. Tags and bolt settings are changed before time runs, so they
 * hold from the first contact. Results are read from health, from the number of Spark copies and
 * from a Ref to the bolt, which turns false once the bolt is destroyed.
 */
#include "CombatFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

#include <string>

namespace hari::test {
namespace {

using combat::BulletStatus;

// With the bolt at 20 units per second from the origin, it reaches the ally (z 3) after about
// 0.11 s, the crate (z 6) after 0.26 s, the enemy (z 9) after 0.41 s and the wall (z 14)
// after 0.68 s.

TEST(BulletStatus, FliesThroughItsOwnSideAndUntaggedObjectsIntoTheFirstOpponent) {
    struct Case {
        std::string side, opponent;
    };
    for (const Case& c : {Case{"Player", "Enemy"}, Case{"Enemy", "Player"}}) {
        CombatArena a;
        a.loadArena();
        a.t.object("ally").tag = c.side;
        a.t.object("enemy").tag = c.opponent;
        Ref<GameObject> bolt = a.fire(c.side).gameObject();
        // Stops between the crate (0.26 s) and the enemy (0.41 s): 20 * 0.35 puts the bolt near z
        // 7.
        a.t.run(0.35f);
        ASSERT_TRUE(bolt) << c.side << ": the bolt flies on past the ally and the crate";
        EXPECT_GT(bolt->position().z, 6.5f) << c.side;
        // At 0.5 s in all the bolt is past the enemy's 0.41 s but short of the wall's 0.68 s, so
        // the single Spark can only come from the enemy.
        a.t.run(0.15f);
        EXPECT_FALSE(bolt) << c.side << ": a hit ends the bolt";
        EXPECT_EQ(a.status("enemy").health, 90) << c.side << ": attack 5 + damage 5";
        EXPECT_EQ(a.status("ally").health, 100) << c.side;
        EXPECT_EQ(a.status("crate").health, 100) << c.side;
        ASSERT_EQ(a.count("Spark"), 1) << c.side;
        EXPECT_NEAR(a.copyOf("Spark").position().z, 8.4f, 0.5f) << c.side << ": spawned where the bolt hit";
    }
}

TEST(BulletStatus, AWallStopsTheBoltWithItsHitEffectAndNoDamage) {
    for (const std::string side : {"Player", "Enemy"}) {
        CombatArena a;
        a.loadArena();
        a.t.object("ally").tag = side;
        // With the enemy inactive, nothing ahead of the wall can end the bolt.
        a.t.object("enemy").setActive(false);
        Ref<GameObject> bolt = a.fire(side).gameObject();
        a.t.run(0.6f);
        ASSERT_TRUE(bolt) << side;
        a.t.run(0.2f);
        EXPECT_FALSE(bolt) << side;
        ASSERT_EQ(a.count("Spark"), 1) << side;
        EXPECT_NEAR(a.copyOf("Spark").position().z, 13.4f, 0.5f) << side;
        EXPECT_EQ(a.status("ally").health, 100) << side;
        EXPECT_EQ(a.status("crate").health, 100) << side;
        // The Spark must be counted before this wait, because it removes itself.
        a.t.run(0.5f);
        EXPECT_EQ(a.count("Spark"), 0) << side << ": the effect's DestroyObject removes it";
    }
}

TEST(BulletStatus, APenetratingBoltHitsEveryOpponentOnceAndLivesItsDuration) {
    CombatArena a;
    a.loadArena();
    a.t.object("crate").tag = "Enemy";
    BulletStatus& fired = a.fire();
    fired.penetrate = true;
    Ref<GameObject> bolt = fired.gameObject();
    // Just past the wall's 0.68 s. The crate's Spark, made at about 0.26 s, must still exist now
    // for the count to reach 3.
    a.t.run(0.7f);
    EXPECT_EQ(a.status("crate").health, 90);
    EXPECT_EQ(a.status("enemy").health, 90) << "one hit per entry, however many steps it overlaps";
    EXPECT_EQ(a.count("Spark"), 3) << "crate, enemy and wall";
    a.t.run(0.75f);
    EXPECT_TRUE(bolt) << "alive at 1.45 s";
    a.t.run(0.1f);
    EXPECT_FALSE(bolt) << "gone after its 1.5 s";
}

TEST(BulletStatus, ABoltEnteringTwoOpponentsAtOnceHurtsOnlyOne) {
    CombatArena a;
    a.loadArena();
    GameObject& second = a.t.object("crate");
    second.tag = "Enemy";
    // Level with the enemy and 0.3 to its side, so one bolt meets both together.
    second.setPosition({0.3f, 0, 9});
    Ref<GameObject> bolt = a.fire().gameObject();
    a.t.run(0.5f);
    EXPECT_FALSE(bolt);
    // The sum leaves open which of the two is hit: 90 + 100 = 190, while hurting both would give
    // 180.
    EXPECT_EQ(a.status("enemy").health + a.status("crate").health, 190) << "spent by its first hit";
    EXPECT_EQ(a.count("Spark"), 1);
}

TEST(BulletStatus, BecomesAKinematicTriggerThatFliesStraightAndEndsAfterItsDuration) {
    CombatArena a;
    Ref<GameObject> bolt = a.spawn("Bolt", {0, 1, 0}, 90.0f);
    a.t.run(0.5f);
    ASSERT_TRUE(bolt);
    EXPECT_TRUE(bolt->getComponent<PhysicsBody>()->isKinematic);
    EXPECT_TRUE(bolt->getComponent<Collider>()->isTrigger);
    // 20 * 0.5 = 10, and the tolerance of 0.4 is one 0.02 s step of flight.
    EXPECT_NEAR(bolt->position().x, 10.0f, 0.4f) << "turned 90 degrees, it flies along +x";
    EXPECT_FLOAT_EQ(bolt->position().y, 1.0f) << "no gravity";
    a.t.run(0.95f);
    EXPECT_TRUE(bolt);
    a.t.run(0.1f);
    EXPECT_FALSE(bolt);
}

TEST(BulletStatus, SettingGivesTheSideAndAddsTheAttackToTheDamage) {
    BulletStatus bolt;
    bolt.damage = 7;
    bolt.Setting(12, "Enemy");
    EXPECT_EQ(bolt.shooterTag, "Enemy");
    EXPECT_EQ(bolt.totalDamage, 19);
}

TEST(BulletStatus, TenHitsKillAHundredHealthEnemyWhichLeavesItsCorpse) {
    CombatArena a;
    a.loadArena();
    for (int shot = 1; shot <= 9; ++shot) {
        a.fire();
        // Long enough for each bolt to hit at 0.41 s and be gone before the next; nine hits of 10
        // leave 10 health.
        a.t.run(0.6f);
    }
    EXPECT_EQ(a.status("enemy").health, 10);
    EXPECT_EQ(a.count("Corpse"), 0);
    a.fire();
    a.t.run(0.6f);
    EXPECT_TRUE(a.gone("enemy"));
    ASSERT_EQ(a.count("Corpse"), 1);
    GameObject& corpse = a.copyOf("Corpse");
    EXPECT_NEAR(glm::distance(corpse.position(), math::Vec3(0, 0, 9)), 0.0f, 1e-4f);
    EXPECT_NEAR(corpse.eulerAngles().y, 180.0f, 1e-3f);
}

TEST(BulletStatus, AFlinchingBoltMakesItsTargetFlinch) {
    // The false case shows that a hit alone does not cause the flinch.
    for (bool flinchTarget : {false, true}) {
        CombatArena a;
        a.loadArena();
        a.fire().flinchTarget = flinchTarget;
        a.t.run(0.5f);
        ASSERT_EQ(a.status("enemy").health, 90);
        EXPECT_EQ(a.status("enemy").flinch, flinchTarget);
    }
}

TEST(BulletStatus, SetUpFaultsAreLoggedAndTheVolumeFliesOn) {
    CombatArena a;
    a.loadArena();
    a.t.object("crate").tag = "Enemy";
    // Takes away only the Status; the crate keeps its tag and stays in the bolt's path ahead of
    // the enemy.
    a.t.world.destroy(a.status("crate"));
    a.t.frames(1);
    a.fire();
    a.t.run(0.5f);
    EXPECT_TRUE(logged(log::Level::Error, "'crate' is tagged Enemy but has no Status"));
    EXPECT_EQ(a.status("enemy").health, 90) << "the bolt went on to the next opponent";

    GameObject& bare = a.t.world.createObject("Bare");
    bare.addComponent<SphereCollider>();
    bare.addComponent<BulletStatus>();
    a.t.frames(1);
    EXPECT_TRUE(logged(log::Level::Error, "has no PhysicsBody"));
}

} // namespace
} // namespace hari::test

/*
 * Plays Fire1 against a live PlayerArena and checks what an attack does over time: combo index,
 * hit volume, hold on the character, dash and weapon trail. A test builds its arena, feeds input,
 * steps the world, then reads the controller, the animator and the spawned clones. Input set
 * between steps is seen on the next frame, so its order matters. Many run times are picked to fall
 * just before or after the end of the 0.3 s wind-up or the 0.8 s hold.
 */
#include "PlayerControllerFixture.h"

#include "engine/render/TrailRenderer.h"
#include "game/combat/BulletStatus.h"

namespace hari::test {
namespace {

using nlohmann::json;

// Matches the 60 frames per second that recordAttacks counts with.
constexpr double frame = 1.0 / 60.0;

// Keeps the hero on the spot so that a dash can't shift the positions under test. The fixture
// merges options by top-level key, so its default attack record stays.
PlayerArena::Options immobile() {
    PlayerArena::Options o;
    o.controller = {{"whileAttack", "Immobile"}};
    return o;
}

TEST(PlayerControllerAttack, HoldingFire1ClimbsTheComboAndStartsOverAfterTheLastAttack) {
    PlayerArena a(immobile());
    a.t.world.input.press("Fire1");
    // Starts fall near 0, 0.8, 1.6, 2.4, 3.2 and 4.3 s; a seventh would come after 5 s. A start is
    // counted when onAttack rises from one frame to the next, so it must be down for a frame
    // between attacks.
    const auto starts = a.recordAttacks(5.0f);
    ASSERT_EQ(starts.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(starts[i].combo, i % 5) << "attack " << i;
    // Each attack holds 0.8 s, the fifth 1.1 s; the next one starts on the following frame.
    for (int i = 0; i < 5; ++i) {
        const double held = i == 4 ? 1.1 : 0.8;
        const double gap = starts[i + 1].time - starts[i].time;
        EXPECT_GE(gap, held - 1e-4) << "after attack " << i;
        EXPECT_LE(gap, held + frame + 1e-4) << "after attack " << i;
    }
    const auto slashes = a.slashes();
    ASSERT_EQ(slashes.size(), 6u);
    for (GameObject* slash : slashes) {
        const auto& bullet = *slash->getComponent<combat::BulletStatus>();
        EXPECT_EQ(bullet.shooterTag, "Player");
        EXPECT_EQ(bullet.totalDamage, 5 + 7) << "the player's attack plus the volume's damage";
        EXPECT_NEAR(glm::distance(slash->position(), a.t.object("hand").position()), 0.0f, 1e-4f)
            << "at the attack point";
    }
}

TEST(PlayerControllerAttack, TheHitVolumeSpawnsAfterTheWindUp) {
    PlayerArena a(immobile());
    a.tapFire();
    EXPECT_TRUE(a.controller().onAttack);
    a.t.run(0.25f);
    EXPECT_TRUE(a.slashes().empty());
    a.t.run(0.1f);
    EXPECT_EQ(a.slashes().size(), 1u);
    // nextFire is a point in game time, not a countdown: the sum begins a frame in because the
    // world has already been stepped.
    EXPECT_NEAR(a.field("nextFire").get<float>(), 0.3f + 0.5f + frame, 0.02f);
}

TEST(PlayerControllerAttack, AComboLapsesHalfASecondAfterTheCharacterIsReleased) {
    struct Case {
        float pause;
        int combo;
    };
    for (const Case& c : {Case{0.3f, 1}, Case{0.45f, 1}, Case{0.6f, 0}, Case{2.0f, 0}}) {
        PlayerArena a(immobile());
        a.tapFire();
        // The tap's own frame plus 0.8 s outlasts the hold, so the pause below counts from the
        // release.
        a.t.run(0.8f);
        ASSERT_FALSE(a.controller().onAttack);
        a.t.run(c.pause);
        a.t.world.input.press("Fire1");
        const auto starts = a.recordAttacks(0.1f);
        ASSERT_EQ(starts.size(), 1u) << c.pause;
        EXPECT_EQ(starts[0].combo, c.combo) << "pause " << c.pause;
    }
}

TEST(PlayerControllerAttack, AnEmptyTemplateMakesNoAttackNoAnimationAndNoDash) {
    PlayerArena::Options o;
    // This replaces the fixture's whole attack record, since the merge is not recursive, and so
    // drops the "@Slash" template.
    o.controller = {{"attack", {{"attackPoint", "#hand"}}}};
    PlayerArena a(o);
    a.t.world.input.press("Fire1");
    for (int i = 0; i < 60; ++i) {
        a.t.frames(1);
        ASSERT_FALSE(a.controller().onAttack);
        ASSERT_FALSE(a.field("meleefwd").get<bool>());
    }
    EXPECT_EQ(a.field("c"), 0);
    EXPECT_EQ(a.field("nextFire").get<float>(), 0.0f);
    EXPECT_NEAR(flatDistance(a.hero().position(), math::Vec3(0.0f)), 0.0f, 1e-4f);
    EXPECT_TRUE(a.slashes().empty());
}

TEST(PlayerControllerAttack, ATemplateWithoutBulletStatusIsSpawnedAndLeftAlone) {
    PlayerArena::Options o = immobile();
    // The attack point has to be named again, because the assignment replaces the record.
    o.controller["attack"] = {{"attackPrefab", "@Corpse"}, {"attackPoint", "#hand"}};
    PlayerArena a(o);
    a.tapFire();
    a.t.run(0.4f);
    EXPECT_NE(a.t.world.find("Corpse(Clone)"), nullptr);
    EXPECT_FALSE(logged(log::Level::Error, "PlayerController"));
}

TEST(PlayerControllerAttack, CannotAttackHoldsEveryAttack) {
    PlayerArena::Options o = immobile();
    o.controller["cannotAttack"] = true;
    PlayerArena a(o);
    a.t.world.input.press("Fire1");
    EXPECT_TRUE(a.recordAttacks(1.0f).empty());
    // Fire1 is still down from above, so the attack starts without a new press.
    a.controller().cannotAttack = false;
    EXPECT_EQ(a.recordAttacks(0.1f).size(), 1u);
}

TEST(PlayerControllerAttack, MovementInputNeitherMovesNorTurnsDuringAnAttack) {
    struct Case {
        const char* whileAttack;
        float dash;
    };
    for (const Case& c : {Case{"MeleeFwd", 0.75f}, Case{"Immobile", 0.0f}}) {
        PlayerArena::Options o;
        o.controller = {{"whileAttack", c.whileAttack}};
        PlayerArena a(o);
        a.tapFire();
        // Set after the attack has begun; a stick pushed before the tap would turn the hero in the
        // starting frame.
        a.axes(1, 0);
        a.t.run(0.7f);
        ASSERT_TRUE(a.controller().onAttack) << c.whileAttack;
        const math::Vec3 p = a.hero().position();
        EXPECT_NEAR(p.z, c.dash, 0.05f) << c.whileAttack << ": the dash runs 0.15 s at 5 units per second";
        EXPECT_NEAR(p.x, 0.0f, 1e-3f) << c.whileAttack;
        EXPECT_NEAR(angleBetween(yawOf(a.hero()), 0.0f), 0.0f, 1e-3f) << c.whileAttack;
        EXPECT_FALSE(a.animator().getBool("Moving")) << c.whileAttack;
        // Brings the total to 1.0 s, about 0.2 s past the release, enough to turn to +x and walk a
        // little.
        a.t.run(0.3f);
        EXPECT_FALSE(a.controller().onAttack);
        EXPECT_NEAR(angleBetween(yawOf(a.hero()), 90.0f), 0.0f, 1e-3f) << c.whileAttack << ": free again";
        EXPECT_GT(a.hero().position().x, 0.1f) << c.whileAttack;
    }
}

TEST(PlayerControllerAttack, AFlinchPushesBackButTheRunningAttackStillSpawnsItsHitVolume) {
    PlayerArena a(immobile());
    a.tapFire();
    a.t.run(0.1f);
    // Lands 0.1 s into the 0.3 s wind-up, before the volume exists.
    a.status().Flinch();
    a.t.run(0.3f);
    EXPECT_EQ(a.slashes().size(), 1u);
    EXPECT_LT(a.hero().position().z, -0.5f);
    a.t.run(0.5f);
    EXPECT_FALSE(a.controller().onAttack);
}

TEST(PlayerControllerAttack, TheWeaponTrailShowsOnlyWhileAnAttackRuns) {
    PlayerArena::Options o = immobile();
    o.objects = json::array({{{"id", "blade"},
                              {"parent", "hand"},
                              {"components", {{{"type", "TrailRenderer"}}, {{"type", "WeaponTrail"}}}}}});
    PlayerArena a(o);
    auto& trail = *a.t.object("blade").getComponent<TrailRenderer>();
    EXPECT_FALSE(trail.isEnabled());
    a.tapFire();
    // A further frame lets the trail see onAttack whichever of the two components updates first.
    a.t.frames(1);
    EXPECT_TRUE(trail.isEnabled());
    a.t.run(0.7f);
    EXPECT_TRUE(trail.isEnabled());
    a.t.run(0.2f);
    EXPECT_FALSE(a.controller().onAttack);
    EXPECT_FALSE(trail.isEnabled());
}

TEST(PlayerControllerAttack, AWeaponTrailWithoutAControllerAboveIsReported) {
    PlayerArena::Options o;
    // Without a parent, "stick" has no PlayerController among its ancestors, unlike "blade", which
    // hangs under hand and hero.
    o.objects =
        json::array({{{"id", "stick"}, {"components", {{{"type", "TrailRenderer"}}, {{"type", "WeaponTrail"}}}}}});
    PlayerArena a(o);
    a.t.frames(2);
    EXPECT_TRUE(logged(log::Level::Error, "WeaponTrail on"));
    EXPECT_TRUE(a.t.object("stick").getComponent<TrailRenderer>()->isEnabled()) << "left as the scene made it";
}

} // namespace
} // namespace hari::test

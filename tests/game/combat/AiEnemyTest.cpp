/*
 * Runs an enemy through whole game frames in a small arena and checks what its follow logic did to
 * its target, state, position and moving parameter. A test describes the arena at construction,
 * runs one or more frames so the enemy can start and look for the player, then changes the world
 * and runs on. At 4 units a second the checks can tell a chase from standing still by distance
 * alone. The tests share no state, as they build their own worlds.
 */
#include "AiEnemyFixture.h"

#include <string>

namespace hari::test {
namespace {

using combat::AIState;
using nlohmann::json;

TEST(AiEnemy, TheSearchReachesDetectRangeUnhurtAndSixtyUnitsOnceHurt) {
    struct Case {
        float away;
        int health;
        // found is read after a single frame and chased after half a second more, so a target can
        // be taken without being followed.
        bool found, chased;
    };
    // Found beyond lostSight, the player is not chased: the enemy idles and the hurt test wakes
    // it again, frame after frame.
    for (const Case& c : {Case{14, 100, true, true}, Case{16, 100, false, false}, Case{16, 99, true, true},
                          Case{39, 99, true, true}, Case{59, 99, true, false}, Case{62, 99, false, false}}) {
        // With health 99, a player 39 away is found and chased, while one 59 away is found but
        // lies past the 40 unit chase limit. Unhurt, the search already fails between 14 and 16.
        EnemyArena arena({.player = {0, 0, c.away}, .enemyStatus = {{"health", c.health}}});
        arena.t().frames(1);
        const std::string what = std::to_string(c.away) + " away, health " + std::to_string(c.health);
        EXPECT_EQ(arena.enemy().followTarget == &arena.t().object("player"), c.found) << what;
        arena.t().run(0.5f);
        // Half a second of chase covers about 2 units, so 1.5 separates it from an enemy that
        // stays put.
        EXPECT_EQ(arena.enemyObject().position().z > 1.5f, c.chased) << what;
    }
}

TEST(AiEnemy, AFoundPlayerIsChasedOutToLostSightThenTheEnemyIdles) {
    EnemyArena arena({.player = {0, 0, 10}});
    arena.t().frames(1);
    GameObject& player = arena.t().object("player");
    // Placed relative to the enemy, which may have moved already. 39.5 is far outside the unhurt
    // search range but inside the chase limit, so only the target kept from the first frame can
    // drive the chase. Half a second at 4 units a second then leaves 37.5.
    player.setPosition(arena.enemyObject().position() + math::Vec3(0, 0, 39.5f));
    arena.t().run(0.5f);
    EXPECT_EQ(arena.enemy().followState, AIState::Moving) << "the search finds nobody but keeps the target";
    EXPECT_TRUE(arena.movingParameter());
    EXPECT_NEAR(arena.gap(), 37.5f, 0.15f);

    // Just past 40, so this gap and the 39.5 above bracket the limit closely.
    player.setPosition(arena.enemyObject().position() + math::Vec3(0, 0, 40.05f));
    arena.t().frames(1);
    EXPECT_EQ(arena.enemy().followState, AIState::Idle);
    EXPECT_FALSE(arena.movingParameter());
    const math::Vec3 stood = arena.enemyObject().position();
    arena.t().run(0.5f);
    EXPECT_LT(glm::distance(arena.enemyObject().position(), stood), 1e-4f) << "an idle enemy stands";
}

TEST(AiEnemy, ChasesAtItsSpeedAndStopsWithinStrikingDistanceFacingThePlayer) {
    EnemyArena arena({.player = {6, 0, 8}});
    arena.t().frames(1);
    arena.t().run(1.0f);
    EXPECT_NEAR(glm::length(arena.enemyObject().position()), 4.0f, 0.1f) << "4 units a second";
    EXPECT_TRUE(arena.movingParameter());

    // The player starts 10 away, since 6 and 8 are the sides of a right triangle. Closing to 2
    // takes 8 units, or 2 seconds, which leaves about half a second of the 2.5 for a strike.
    arena.t().run(1.5f);
    EXPECT_EQ(arena.enemy().followState, AIState::Pausing);
    EXPECT_LE(arena.gap(), 2.0f);
    EXPECT_GT(arena.gap(), 1.9f) << "it stops on reaching striking distance";
    EXPECT_FALSE(arena.movingParameter());
    EXPECT_NEAR(arena.enemyObject().position().y, 0.0f, 1e-3f);
    const math::Vec3 toPlayer = glm::normalize(arena.t().object("player").position() - arena.enemyObject().position());
    EXPECT_NEAR(glm::dot(arena.enemyObject().forward(), toPlayer), 1.0f, 1e-3f);
    EXPECT_LT(arena.playerStatus().health, 100) << "and strikes";
}

TEST(AiEnemy, AnIdleEnemyWakesForAPlayerAtNearlyItsHeightOrAtOnceWhenHurt) {
    struct Case {
        float height;
        int health;
        AIState after;
    };
    // At height 5 the player is about 5.8 away in a straight line, well within search range, so it
    // is the height that keeps the unhurt enemy idle.
    for (const Case& c : {Case{5, 100, AIState::Idle}, Case{3, 100, AIState::Moving}, Case{5, 99, AIState::Moving}}) {
        EnemyArena arena(
            {.player = {0, c.height, 3}, .enemy = {{"followState", "Idle"}}, .enemyStatus = {{"health", c.health}}});
        arena.t().frames(2);
        EXPECT_EQ(arena.enemy().followState, c.after) << c.height << " up, health " << c.health;
    }
}

TEST(AiEnemy, StandsStillWithMovingClearedWhileDeadFrozenOrPaused) {
    struct Case {
        std::string what;
        json status;
        float timeScale;
        bool globalFreeze;
    };
    for (const Case& c :
         {Case{"dead", {{"dead", true}}, 1, false}, Case{"frozen", {{"freeze", true}}, 1, false},
          Case{"time scale 0", json::object(), 0, false}, Case{"events freeze", json::object(), 1, true}}) {
        EnemyArena arena({.player = {0, 0, 10}});
        arena.t().frames(5);
        // The parameter must be true first, or the check for false below would pass without
        // anything having cleared it.
        ASSERT_TRUE(arena.movingParameter()) << c.what << ": chasing first";
        arena.enemyStatus().dead = c.status.value("dead", false);
        arena.enemyStatus().freeze = c.status.value("freeze", false);
        arena.t().world.time.timeScale = c.timeScale;
        if (c.globalFreeze)
            events::EventFreeze::of(arena.t().world).hold();
        // Taken after the stop is applied, so the distance walked in the first frames does not
        // count.
        const math::Vec3 stood = arena.enemyObject().position();
        arena.t().run(0.5f);
        EXPECT_FALSE(arena.movingParameter()) << c.what;
        EXPECT_LT(glm::distance(arena.enemyObject().position(), stood), 1e-4f) << c.what;
    }
}

TEST(AiEnemy, WithoutAPlayerTheEnemyStaysPutAndAnAfterAttackCheckIdlesIt) {
    EnemyArena arena({.withPlayer = false});
    arena.t().run(0.5f);
    EXPECT_FALSE(arena.enemy().followTarget);
    EXPECT_LT(glm::length(arena.enemyObject().position()), 1e-4f);
    // Called directly because no attack runs here to lead to it.
    arena.enemy().CheckDistance();
    EXPECT_EQ(arena.enemy().followState, AIState::Idle);
    EXPECT_FALSE(arena.movingParameter());
}

TEST(AiEnemy, WhenItStartsItIsTaggedEnemyAndGetsAnAttackPointAtItself) {
    EnemyArena arena({.withHand = false});
    // Off the origin, so a point created at the world origin would have a local position of -5, 0,
    // -5 and fail the check below.
    arena.enemyObject().setPosition({5, 0, 5});
    arena.enemyObject().tag = "Untagged";
    arena.t().frames(1);
    EXPECT_EQ(arena.enemyObject().tag, "Enemy");
    GameObject* point = arena.enemy().attack.attackPoint.get();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->parent(), &arena.enemyObject());
    EXPECT_LT(glm::length(point->localPosition), 1e-5f) << "strikes come from the enemy, wherever it stands";

    EnemyArena withHand;
    withHand.t().frames(1);
    EXPECT_EQ(withHand.enemy().attack.attackPoint.get(), &withHand.t().object("hand")) << "the scene's own is kept";
}

TEST(AiEnemy, AnEnemyWithoutStatusOrCapsuleIsReportedAndLeftIdle) {
    // Each pass leaves out exactly one of the two components, so the logged error must name that
    // one.
    for (const std::string missing : {"Status", "CharacterCapsule"}) {
        TestWorld t;
        json components = json::array({{{"type", "AiEnemy"}}});
        if (missing != "Status")
            components.push_back({{"type", "Status"}});
        if (missing != "CharacterCapsule")
            components.push_back({{"type", "CharacterCapsule"}});
        t.load({{"objects", json::array({{{"id", "enemy"}, {"components", components}},
                                         {{"id", "player"},
                                          {"tag", "Player"},
                                          {"position", {0, 0, 5}},
                                          {"components", json::array({{{"type", "CharacterCapsule"}}})}}})}});
        // A player 5 away is within search range, and 0.3 seconds of chase would cover about 1.2
        // units, so a position still at the origin shows that the enemy never set off.
        t.run(0.3f);
        EXPECT_TRUE(logged(log::Level::Error, "AiEnemy on 'enemy': the enemy has no " + missing)) << missing;
        EXPECT_LT(glm::length(t.object("enemy").position()), 1e-4f) << missing;
    }
}

} // namespace
} // namespace hari::test

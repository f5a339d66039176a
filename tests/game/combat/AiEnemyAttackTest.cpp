/*
 * Runs an enemy against a player close by in an EnemyArena and checks when its claws appear and
 * what they do to the player's health. The undisturbed cycle is a wind-up of about 0.3 s, then the
 * claw, with claws 0.8 s apart; the run times in the tests are measured against it. Other tests
 * interrupt the cycle with a flinch, a freeze, deactivation, death or an unusable template.
 * watch() adds to spawnTimes and states, so their contents cover all watched time so far.
 */
#include "AiEnemyFixture.h"

#include <string>

namespace hari::test {
namespace {

using combat::AIState;
using nlohmann::json;

constexpr double frame = 1.0 / 60.0;

// Gaps between successive claws, in game seconds.
std::vector<double> gaps(const std::vector<double>& times) {
    std::vector<double> out;
    // Starting at 1 gives an empty list when there were no claws or just one.
    for (std::size_t i = 1; i < times.size(); ++i)
        out.push_back(times[i] - times[i - 1]);
    return out;
}

TEST(AiEnemyAttack, StrikesEveryEightTenthsOfASecondUntilTheTenthHitKillsThePlayer) {
    EnemyArena arena({.player = {0, 0, 1.8f}});
    // The tenth claw is due at about 0.3 + 9 * 0.8 = 7.5 s, which leaves time for the enemy's next
    // check to find the player gone.
    arena.watch(8.3f);
    ASSERT_EQ(arena.spawnTimes.size(), 10u);
    EXPECT_NEAR(arena.spawnTimes[0], 0.3 + frame, frame + 1e-6) << "after the wind-up";
    for (double gap : gaps(arena.spawnTimes))
        EXPECT_NEAR(gap, 0.8, frame + 1e-6);
    EXPECT_EQ(arena.states, (std::set<AIState>{AIState::Pausing, AIState::Idle}));
    EXPECT_TRUE(arena.a.gone("player")) << "ten hits of 10";
    EXPECT_FALSE(arena.enemy().followTarget);
    EXPECT_EQ(arena.enemy().followState, AIState::Idle) << "the check after the last attack";
    EXPECT_FALSE(arena.movingParameter());
}

TEST(AiEnemyAttack, APlayerWithinReachOnlyHorizontallyIsStruckAgainAfterAFrameOfChase) {
    struct Case {
        float height;
        bool chasesBetween;
    };
    for (const Case& c : {Case{0, false}, Case{3, true}}) {
        // At height 3 the straight distance is about 3.35 while the horizontal one stays 1.5. The
        // enemy then enters Moving between attacks, which lengthens the gap by at least half a
        // frame.
        EnemyArena arena({.player = {0, c.height, 1.5f}});
        arena.watch(2.0f);
        ASSERT_EQ(arena.spawnTimes.size(), 3u) << c.height;
        for (double gap : gaps(arena.spawnTimes)) {
            EXPECT_GE(gap, c.chasesBetween ? 0.8 + frame / 2 : 0.8 - frame) << c.height;
            EXPECT_LE(gap, 0.8 + 2 * frame) << c.height;
        }
        EXPECT_EQ(arena.states.contains(AIState::Moving), c.chasesBetween) << c.height;
        EXPECT_LT(glm::length(arena.enemyObject().position()), 1e-3f) << c.height << ": no step taken";
    }
}

TEST(AiEnemyAttack, AFlinchDuringTheWindUpPushesTheEnemyBackAndCancelsTheHit) {
    EnemyArena arena({.player = {0, 0, 1.8f}});
    arena.t().frames(1);
    arena.t().run(0.1f);
    ASSERT_TRUE(arena.enemy().isAttacking());
    arena.enemyStatus().Flinch();
    arena.watch(0.2f);
    // 4.3 per second for 0.2 s is 0.86, so the gap grows from 1.8 to about 2.66.
    EXPECT_NEAR(arena.gap(), 1.8f + 4.3f * 0.2f, 0.08f) << "pushed back while flinching";
    EXPECT_TRUE(arena.enemy().cancelAttack);
    // This runs past the end of the interrupted wind-up, so an empty list means that the hit was
    // dropped and not just late.
    arena.watch(0.3f);
    EXPECT_TRUE(arena.spawnTimes.empty());
    EXPECT_EQ(arena.playerStatus().health, 100);
    arena.watch(0.6f);
    ASSERT_EQ(arena.spawnTimes.size(), 1u) << "it closes in and strikes again";
    EXPECT_EQ(arena.playerStatus().health, 90);
}

TEST(AiEnemyAttack, AnAttackWoundUpBeforeTheEventsFreezeStillStrikesThenTheEnemyIdles) {
    EnemyArena arena({.player = {0, 0, 1.8f}});
    arena.t().frames(1);
    arena.t().run(0.1f);
    events::EventFreeze::of(arena.t().world).hold();
    arena.watch(1.0f);
    EXPECT_EQ(arena.spawnTimes.size(), 1u);
    EXPECT_EQ(arena.playerStatus().health, 90);
    EXPECT_EQ(arena.enemy().followState, AIState::Idle);
    EXPECT_FALSE(arena.movingParameter());

    events::EventFreeze::of(arena.t().world).release();
    arena.watch(1.0f);
    EXPECT_EQ(arena.spawnTimes.size(), 2u) << "it wakes for the player beside it";
}

TEST(AiEnemyAttack, AnAttackRefusedWhileTheEnemyIsFrozenResumesWhenTheFreezeLifts) {
    EnemyArena arena({.player = {0, 0, 1.8f}});
    arena.t().frames(1);
    arena.t().run(0.5f);
    // Set after the first claw at about 0.3 s and before the next wind-up at about 0.8 s, so it is
    // a new attack that is refused.
    arena.enemyStatus().freeze = true;
    arena.t().run(0.6f);
    EXPECT_FALSE(arena.enemy().isAttacking());
    EXPECT_EQ(arena.playerStatus().health, 90);
    arena.enemyStatus().freeze = false;
    arena.t().run(0.5f);
    EXPECT_EQ(arena.playerStatus().health, 80) << "not left standing beside the player";
}

TEST(AiEnemyAttack, AnAttackCutShortByDeactivationOrDeathLandsNoHit) {
    {
        EnemyArena arena({.player = {0, 0, 1.8f}});
        arena.t().frames(1);
        arena.t().run(0.1f);
        arena.enemyObject().setActive(false);
        arena.t().run(0.5f);
        arena.enemyObject().setActive(true);
        EXPECT_FALSE(arena.enemy().isAttacking());
        // One second holds a single strike, at about 0.3 s, as the next would fall at about 1.1 s;
        // a leftover hit from the old attack would bring health to 80.
        arena.t().run(1.0f);
        EXPECT_EQ(arena.playerStatus().health, 90) << "only the attack begun after reactivation hits";
    }
    {
        EnemyArena arena({.player = {0, 0, 1.8f}});
        arena.t().frames(1);
        arena.t().run(0.1f);
        arena.enemyStatus().OnDamage(100);
        arena.t().run(0.5f);
        EXPECT_TRUE(arena.a.gone("enemy"));
        EXPECT_EQ(arena.playerStatus().health, 100);
    }
}

TEST(AiEnemyAttack, AnAttackTemplateMissingOrWithoutBulletStatusIsReportedAndTheEnemyCarriesOn) {
    struct Case {
        json attack;
        std::string error;
    };
    // The given attack object replaces the fixture's as a whole, so leaving out attackPrefab
    // really leaves it unset.
    for (const Case& c : {Case{{{"attackPoint", "#hand"}}, "AiEnemy on 'enemy': attack.attackPrefab is not set"},
                          Case{{{"attackPoint", "#hand"}, {"attackPrefab", "@Spark"}},
                               "AiEnemy on 'enemy': the attack template 'Spark' has no BulletStatus"}}) {
        EnemyArena arena({.player = {0, 0, 1.8f}, .enemy = {{"attack", c.attack}}});
        arena.t().run(1.0f);
        EXPECT_TRUE(logged(log::Level::Error, c.error)) << c.error;
        EXPECT_EQ(arena.enemy().followState, AIState::Pausing);
        // The second attack starts at about 0.8 s and winds up until about 1.1 s, so the 1 s mark
        // falls inside it.
        EXPECT_TRUE(arena.enemy().isAttacking()) << "the next attack is under way";
        EXPECT_EQ(arena.playerStatus().health, 100);
    }
}

} // namespace
} // namespace hari::test

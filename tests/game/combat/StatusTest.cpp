/*
 * Exercises how a character loses and regains health, flinches, and dies. Tests build a Fighter,
 * which loads a "hero" into a CombatArena and runs one frame so that its components have started,
 * and then call Status directly or send it a world message by name. Health, the dead flag and the
 * flinch flag are read straight after the call. Whether the hero is gone is checked only after one
 * more frame. The last test uses a loader of its own, because it needs the list of load errors.
 */
#include "CombatFixture.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneLoader.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using combat::Status;
using nlohmann::json;

// An animator that enters "Hurt" on the trigger and returns to "Idle" after 0.1 s.
json hurtAnimator() {
    // The way back to Idle has an exit time and no condition, while the way into Hurt needs the
    // trigger. An animator seen in Idle after a flinch therefore stays there unless a new trigger
    // arrives, which is how the tests tell one trigger from two.
    return {{"type", "Animator"},
            {"states", json::array({{{"name", "Idle"}}, {{"name", "Hurt"}, {"length", 0.1}, {"loop", false}}})},
            {"parameters", json::array({{{"name", "Hurt"}, {"kind", "trigger"}}})},
            {"transitions", json::array({{{"from", "Idle"}, {"to", "Hurt"}, {"conditions", json::array({"Hurt"})}},
                                         {{"from", "Hurt"}, {"to", "Idle"}, {"exitTime", 1.0}}})},
            {"defaultState", "Idle"}};
}

// A started character "hero" with the given Status fields, in the combat fixture world.
struct Fighter {
    explicit Fighter(json fields = json::object(), json extra = json::array()) {
        fields["type"] = "Status";
        json components = json::array({fields});
        for (const json& c : extra)
            components.push_back(c);
        // The place (1, 0, 2) is the one the death test expects the corpse to have, so the two
        // must change together.
        a.t.load({{"objects", json::array({{{"id", "hero"}, {"position", {1, 0, 2}}, {"components", components}}})}});
        // Status picks up its animator when it starts, so this frame has to run before a test
        // calls Flinch.
        a.t.frames(1);
    }
    Status& status() { return a.status("hero"); }
    Animator& animator() { return *a.t.object("hero").getComponent<Animator>(); }

    CombatArena a;
};

TEST(Status, DamageTakesAtLeastOneAndTheHitThatReachesZeroKills) {
    struct Case {
        int health, dmg, left;
    };
    // A hit costs at least 1, so 0 and -5 both take 100 to 99, and a hit of 0 kills a character
    // with 1 health. A hit of 25 on 10 health stops at 0 and not at -15.
    for (const Case& c : {Case{100, 10, 90}, Case{100, 0, 99}, Case{100, -5, 99}, Case{10, 9, 1}, Case{10, 10, 0},
                          Case{10, 25, 0}, Case{1, 0, 0}}) {
        Fighter f(json{{"health", c.health}});
        f.a.t.world.sendMessage(f.a.t.object("hero"), "OnDamage", c.dmg);
        const std::string what = std::to_string(c.health) + " - " + std::to_string(c.dmg);
        EXPECT_EQ(f.status().health, c.left) << what;
        EXPECT_EQ(f.status().dead, c.left == 0) << what;
        // The dead flag is set during the message itself, but the object is expected to be gone
        // only once a frame has run.
        f.a.t.frames(1);
        EXPECT_EQ(f.a.gone("hero"), c.left == 0) << what;
    }
}

TEST(Status, HealingStopsAtMaxHealth) {
    struct Case {
        int health, amount, after;
    };
    // 1 + 2147483647 is more than a 32-bit int can hold, so the limit of 100 must be applied
    // without the sum overflowing.
    for (const Case& c : {Case{50, 20, 70}, Case{90, 20, 100}, Case{100, 20, 100}, Case{1, 2147483647, 100}}) {
        Fighter f(json{{"health", c.health}});
        f.a.t.world.sendMessage(f.a.t.object("hero"), "Healing", c.amount);
        EXPECT_EQ(f.status().health, c.after) << c.health << " + " << c.amount;
    }
}

TEST(Status, DeathSpawnsTheDeadPrefabOnceWhereTheCharacterStood) {
    Fighter f(json{{"deadPrefab", "@Corpse"}});
    // The turn of 45 degrees differs from an unturned copy, so the check below proves that the
    // corpse takes the rotation as well as the place.
    f.a.t.object("hero").setEulerAngles({0, 45, 0});
    f.status().Death();
    f.status().Death();
    EXPECT_TRUE(f.status().dead);
    ASSERT_EQ(f.a.count("Corpse"), 1) << "a second Death does nothing";
    GameObject& corpse = f.a.copyOf("Corpse");
    EXPECT_NEAR(glm::distance(corpse.position(), math::Vec3(1, 0, 2)), 0.0f, 1e-5f);
    EXPECT_NEAR(corpse.eulerAngles().y, 45.0f, 1e-3f);
    f.a.t.frames(1);
    EXPECT_TRUE(f.a.gone("hero"));
    EXPECT_FALSE(logged(log::Level::Info, "This Character didn't have dead prefab"));
}

TEST(Status, DeathWithoutADeadPrefabIsLoggedAndStillDestroysTheCharacter) {
    Fighter f;
    f.status().OnDamage(100);
    EXPECT_TRUE(logged(log::Level::Info, "This Character didn't have dead prefab"));
    f.a.t.frames(1);
    EXPECT_TRUE(f.a.gone("hero"));
}

TEST(Status, DamagePercentLowersTheMaximumAndKillsOnlyBelowZero) {
    struct Case {
        int amount, maxHealth;
        bool dead;
    };
    // The amount is taken as points off a maximum of 100: 130 would give -30, which is stored as 0
    // and kills, while exactly 0 does not. A negative amount raises the maximum, so -20 gives 120.
    for (const Case& c : {Case{30, 70, false}, Case{100, 0, false}, Case{130, 0, true}, Case{-20, 120, false}}) {
        Fighter f;
        f.a.t.world.sendMessage(f.a.t.object("hero"), "DamagePercent", c.amount);
        EXPECT_EQ(f.status().maxHealth, c.maxHealth) << c.amount;
        EXPECT_EQ(f.status().health, 100) << c.amount << ": the current health stays";
        EXPECT_EQ(f.status().dead, c.dead) << c.amount;
    }
}

TEST(Status, FlinchIsAPulseOfAFifthOfASecondThatASecondFlinchNeitherRenewsNorRetriggers) {
    Fighter f(json::object(), json::array({hurtAnimator()}));
    f.status().Flinch();
    EXPECT_TRUE(f.status().flinch);
    f.a.t.frames(1);
    EXPECT_EQ(f.animator().currentState(), "Hurt");
    // By now about 0.157 s have passed since the flinch: longer than the 0.1 s of Hurt, shorter
    // than the 0.2 s pulse. The second Flinch so falls inside the first pulse with the animator
    // already back in Idle. The last run ends near 0.22 s, when a renewed pulse would still be on.
    f.a.t.run(0.14f);
    ASSERT_EQ(f.animator().currentState(), "Idle");
    f.a.t.world.sendMessage(f.a.t.object("hero"), "Flinch");
    f.a.t.frames(1);
    EXPECT_EQ(f.animator().currentState(), "Idle") << "no second Hurt";
    EXPECT_TRUE(f.status().flinch);
    f.a.t.run(0.05f);
    EXPECT_FALSE(f.status().flinch) << "the first pulse ends on time";
}

TEST(Status, TheHurtTriggerGoesToTheAnimatorTheSceneGaveOrElseTheOwnOne) {
    // The scene points the hero at its model's animator; its own is left alone.
    TestWorld t;
    const json hero = {{"id", "hero"},
                       {"components", json::array({{{"type", "Status"}, {"animator", "#model"}}, hurtAnimator()})}};
    const json model = {{"id", "model"}, {"parent", "hero"}, {"components", json::array({hurtAnimator()})}};
    const json plain = {{"id", "plain"}, {"components", json::array({{{"type", "Status"}}})}};
    t.load({{"objects", json::array({hero, model, plain})}});
    t.frames(1);
    t.object("hero").getComponent<Status>()->Flinch();
    t.object("plain").getComponent<Status>()->Flinch();
    t.frames(1);
    EXPECT_EQ(t.object("model").getComponent<Animator>()->currentState(), "Hurt");
    EXPECT_EQ(t.object("hero").getComponent<Animator>()->currentState(), "Idle");
    EXPECT_TRUE(t.object("plain").getComponent<Status>()->flinch) << "no animator, still a flinch";

    Fighter own(json::object(), json::array({hurtAnimator()}));
    EXPECT_EQ(own.status().animator.get(), &own.animator()) << "taken when it starts";
}

TEST(Status, AFlinchCutShortByDeactivationDoesNotOutliveIt) {
    Fighter f;
    f.status().Flinch();
    // No frame runs between these calls, so the flag has to be cleared by the switch off and on,
    // not by the pulse running out.
    f.a.t.object("hero").setActive(false);
    f.a.t.object("hero").setActive(true);
    EXPECT_FALSE(f.status().flinch);
    f.status().Flinch();
    EXPECT_TRUE(f.status().flinch) << "and it can flinch again";
}

TEST(Status, SceneValuesOutsideTheHealthRangeAreLoadErrors) {
    struct Case {
        json fields;
        std::string error;
    };
    // Only the first error is compared, so with a maxHealth of -5 the maximum must be reported
    // ahead of anything said about health.
    for (const Case& c :
         {Case{{{"health", 120}}, "field 'Status.health'"}, Case{{{"health", -1}}, "field 'Status.health'"},
          Case{{{"maxHealth", -5}, {"health", 0}}, "field 'Status.maxHealth'"}}) {
        TestWorld t;
        json status = c.fields;
        status["type"] = "Status";
        DataErrors found;
        SceneLoader loader(t.world, [](std::string_view, std::string&) -> GameObject* { return nullptr; });
        loader.loadJson({{"objects", json::array({{{"id", "hero"}, {"components", json::array({status})}}})}}, "s.json",
                        found);
        const std::vector<std::string> errors = found.lines();
        ASSERT_FALSE(errors.empty()) << c.fields.dump();
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

} // namespace
} // namespace hari::test

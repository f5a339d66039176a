/*
 * Checks small combat components one at a time: attack records, moving and self-removing objects,
 * healing items, the health bar, death clips and material swaps. Scenes are written as JSON and
 * loaded, or objects are built in code; the world then runs for a set number of frames or seconds,
 * and the outcome is read from live components, the state dump or the log. The table-driven tests
 * build a new world for each case, so nothing carries over between rows. Removal shows as findById
 * returning null or a Ref turning false.
 */
#include "CombatFixture.h"

#include "engine/dump/StateDump.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "game/combat/AttackSetting.h"
#include "game/combat/DestroyObject.h"
#include "game/combat/HealthBar.h"
#include "game/combat/MoveObject.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using combat::AttackSetting;
using combat::Status;
using nlohmann::json;

// Holds an attack record the way the controllers do.
class Attacker final : public Component {
public:
    AttackSetting attack;

    // The name given here is the key that scenes use for the record, and it is also the second
    // half of the 'TestAttacker.attack' prefix in the loader's error lines.
    static void describe(TypeBuilder<Attacker>& t) { t.field("attack", &Attacker::attack); }
};

// Must run before a scene naming "TestAttacker" is loaded. The function-local static runs its
// initializer on the first call alone, so several tests in one process can call this without
// adding the type twice.
void registerAttacker() {
    static const bool registered = [] {
        types().add<Attacker>("TestAttacker");
        return true;
    }();
    (void)registered;
}

// The record is passed through unchecked, so a fault case can hand over a plain 5 instead of an
// object. "hand" is a child of "fighter", which gives "#hand" a target inside the hierarchy that
// gets copied.
json attackerScene(json attack) {
    return {{"objects", json::array({{{"id", "fighter"},
                                      {"components", json::array({{{"type", "TestAttacker"}, {"attack", attack}}})}},
                                     {{"id", "hand"}, {"parent", "fighter"}, {"position", {0, 1, 0.5}}}})}};
}

TEST(CombatAttackSetting, ReadsAsANestedRecordAndCopiesWithItsCharacter) {
    registerAttacker();
    CombatArena a;
    a.t.load(
        attackerScene({{"attackPrefab", "@Bolt"}, {"attackPoint", "#hand"}, {"preAttackDelay", 0.1}, {"maxCombo", 3}}));
    GameObject& fighter = a.t.object("fighter");
    const AttackSetting& read = fighter.getComponent<Attacker>()->attack;
    EXPECT_EQ(read.attackPoint.get(), &a.t.object("hand"));
    ASSERT_TRUE(read.attackPrefab);
    EXPECT_EQ(read.attackPrefab->name, "Bolt");
    EXPECT_FLOAT_EQ(read.preAttackDelay, 0.1f);
    EXPECT_FLOAT_EQ(read.attackDelay, 0.5f) << "left out, kept at its default";
    EXPECT_FLOAT_EQ(read.lastComboDelay, 0.3f);
    EXPECT_EQ(read.maxCombo, 3);

    // The indices follow the scene: "fighter" is listed first and has one component. References
    // are expected back in the "#id" and "@name" form in which the scene wrote them.
    const json dumped = dumpState(a.t.world)["objects"][0]["components"][0]["attack"];
    EXPECT_EQ(dumped["attackPoint"], "#hand");
    EXPECT_EQ(dumped["attackPrefab"], "@Bolt");
    EXPECT_EQ(dumped["maxCombo"], 3);

    GameObject& copy = a.t.world.instantiate(fighter);
    const AttackSetting& copied = copy.getComponent<Attacker>()->attack;
    // Stops the test here if the child was not copied, since the next line indexes children()[0].
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copied.attackPoint.get(), copy.children()[0].get()) << "the copy attacks from its own hand";
    // The prefab lies outside the copied hierarchy, so the copy goes on pointing at the same one,
    // unlike the hand, which is swapped for the copy's own.
    EXPECT_EQ(copied.attackPrefab.get(), read.attackPrefab.get());
    EXPECT_FLOAT_EQ(copied.preAttackDelay, 0.1f);
}

TEST(CombatAttackSetting, FaultsNameTheMemberOfTheRecord) {
    registerAttacker();
    struct Case {
        json attack;
        std::string error;
    };
    // The expected text is searched for as a substring. The first two rows spell out the whole
    // prefix, component and field and then member, while the later rows check just the part that
    // differs.
    const std::vector<Case> cases{
        {5, "field 'TestAttacker.attack': expected an object"},
        {{{"preAttackDelay", "soon"}}, "field 'TestAttacker.attack': preAttackDelay: expected a number"},
        {{{"attackDelay", -1}}, "attackDelay: must be 0 or more"},
        {{{"maxCombo", 0}}, "maxCombo: must be at least 1"},
        {{{"maxCombo", 1.5}}, "maxCombo: expected an integer"},
        {{{"attackPoint", "#nowhere"}}, "attackPoint: "},
        {{{"speed", 2}}, "unknown field 'speed'"},
    };
    for (const Case& c : cases) {
        TestWorld t;
        DataErrors found;
        // The scene asks for no templates, so the resolver does nothing but fail; a call to it
        // would add an error line and break the count of one below.
        SceneLoader loader(t.world, [](std::string_view, std::string& error) -> GameObject* {
            error = "no templates here";
            return nullptr;
        });
        loader.loadJson(attackerScene(c.attack), "attack.json", found);
        const std::vector<std::string> errors = found.lines();
        // One bad member must give exactly one line, not a chain of follow-up errors. The
        // assertion also keeps errors[0] from being read on an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.attack.dump();
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST(CombatMoveObject, MovesAlongItsTurnedDirectionByGameTime) {
    struct Case {
        float yaw;
        math::Vec3 direction;
        float speed, timeScale;
        math::Vec3 after;
    };
    // The expected place is the turned direction times speed, time scale and 0.5 s. For 20 at
    // scale 1 that is 10 units, at scale 0.5 it is 5, and at scale 0 nothing. Yaw 90 takes +z to
    // +x and +x to -z, so speed 4 along x ends at z -2.
    const std::vector<Case> cases{
        {0, {0, 0, 1}, 20, 1, {0, 0, 10}},   {90, {0, 0, 1}, 20, 1, {10, 0, 0}}, {90, {1, 0, 0}, 4, 1, {0, 0, -2}},
        {0, {0, 0, 1}, 20, 0.5f, {0, 0, 5}}, {0, {0, 0, 1}, 20, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestWorld t;
        GameObject& o = t.world.createObject("Arrow");
        o.setEulerAngles({0, c.yaw, 0});
        auto& move = o.addComponent<combat::MoveObject>();
        move.relativeDirection = c.direction;
        move.speed = c.speed;
        t.world.time.timeScale = c.timeScale;
        t.run(0.5f);
        EXPECT_NEAR(glm::distance(o.position(), c.after), 0.0f, 1e-3f) << "yaw " << c.yaw << " scale " << c.timeScale;
    }
}

TEST(CombatHealingItem, ThePlayerWalkingInIsHealedAndTheItemUsedUp) {
    struct Case {
        std::string tag;
        int health, after;
        bool used;
    };
    // The potion is worth 20 health: 50 becomes 70, while 90 would reach 110 and is held at 100.
    // It is used up even when part of it is wasted. Walkers without the "Player" tag leave both
    // their health and the potion as they were.
    for (const Case& c : {Case{"Player", 50, 70, true}, Case{"Player", 90, 100, true}, Case{"Enemy", 50, 50, false},
                          Case{"Untagged", 50, 50, false}}) {
        TestWorld t;
        t.load({{"objects", json::array({{{"id", "walker"},
                                          {"tag", c.tag},
                                          {"components", json::array({{{"type", "CharacterCapsule"}},
                                                                      {{"type", "Status"}, {"health", c.health}}})}},
                                         {{"id", "potion"},
                                          {"position", {0, 0, 3}},
                                          {"components", json::array({{{"type", "BoxCollider"}, {"isTrigger", true}},
                                                                      {{"type", "HealingItem"}}})}}})}});
        // Forty moves of 0.1 carry the walker from the origin to about z 4, past the potion at z
        // 3. Each frame lasts one fixed step, so the physics can notice the overlap between small
        // moves instead of after one long jump.
        for (int i = 0; i < 40; ++i) {
            t.object("walker").getComponent<CharacterCapsule>()->move({0, 0, 0.1f});
            t.frames(1, Time::fixedDeltaTime);
        }
        // Without this check the rows that expect no healing would also pass if the walker had
        // never reached the potion.
        ASSERT_GT(t.object("walker").position().z, 3.5f) << c.tag << ": walked through it";
        EXPECT_EQ(t.object("walker").getComponent<Status>()->health, c.after) << c.tag;
        EXPECT_EQ(t.world.findById("potion") == nullptr, c.used) << c.tag;
    }
}

// A player at full health and a bar showing it.
struct BarScene {
    // With `wired` the bar names its player directly; without it the "player" field is left out
    // and the bar has to find the hero by its tag. The single frame at the end lets the bar start
    // from full health before a test changes anything.
    explicit BarScene(bool wired) {
        json bar = {{"type", "HealthBar"}, {"hpBar", "#bar"}};
        if (wired)
            bar["player"] = "#hero";
        const json hero = {{"id", "hero"}, {"tag", "Player"}, {"components", json::array({{{"type", "Status"}}})}};
        const json image = {{"id", "bar"}, {"components", json::array({{{"type", "Image"}}, bar})}};
        t.load({{"objects", json::array({hero, image})}});
        t.frames(1);
    }
    // Looks the hero up on each call, so it may be used only while the hero is still in the world.
    Status& status() { return *t.object("hero").getComponent<Status>(); }
    float fill() { return t.object("bar").getComponent<Image>()->fillAmount(); }

    TestWorld t;
};

TEST(CombatHealthBar, SlidesOneBarPerRealSecondAndStopsOnTheHealthEvenWhilePaused) {
    for (float timeScale : {1.0f, 0.0f}) {
        for (bool wired : {true, false}) {
            BarScene s(wired);
            const std::string what =
                std::string(wired ? "wired" : "found by tag") + " at scale " + std::to_string(timeScale);
            // Set after the scene's first frame. The same fill values are expected at scale 0 as
            // at scale 1, which shows that the bar runs on real time.
            s.t.world.time.timeScale = timeScale;
            s.status().health = 50;
            // Fifteen frames of 1/60 s are a quarter of a second, so a bar moving one full length
            // per second drops from 1 to 0.75 on its way to 0.5.
            s.t.frames(15);
            EXPECT_NEAR(s.fill(), 0.75f, 1e-4f) << what;
            // Half a second would carry the bar down to 0.25 if it did not stop at the target of
            // 0.5.
            s.t.frames(30);
            EXPECT_FLOAT_EQ(s.fill(), 0.5f) << what << ": stops exactly on the fraction";
            s.status().health = 80;
            // Six frames are 0.1 s, so the fill climbs from 0.5 to 0.6; the 30 frames after that
            // are more than enough to reach 0.8.
            s.t.frames(6);
            EXPECT_NEAR(s.fill(), 0.6f, 1e-4f) << what << ": rises as well";
            s.t.frames(30);
            EXPECT_FLOAT_EQ(s.fill(), 0.8f) << what;
        }
    }
}

TEST(CombatHealthBar, RemovesItselfOnceThePlayerIsGone) {
    BarScene s(false);
    // Takes the hero's whole health of 100. The bar needs two frames to go: after the first the
    // hero is out of the world, and by the end of the second the bar has removed itself.
    s.status().OnDamage(100);
    s.t.frames(1);
    ASSERT_EQ(s.t.world.findById("hero"), nullptr);
    s.t.frames(1);
    EXPECT_EQ(s.t.world.findById("bar"), nullptr);
}

TEST(CombatDeath, ADeathClipShowsTheDyingObjectThenRemovesTheCorpse) {
    TestWorld t;
    // The clip drives the component through its events: Dying at 0.4 s and Dead at 1.0 s, the very
    // end of the clip. The event at the full length has to fire too, or the body would stay.
    json clip = {
        {"name", "Die"},
        {"length", 1.0},
        {"events", json::array({{{"t", 0.4}, {"call", "Death.Dying"}}, {{"t", 1.0}, {"call", "Death.Dead"}}})}};
    t.load({{"objects", json::array({{{"id", "body"},
                                      {"components", json::array({{{"type", "Death"}, {"dying", "#ghost"}},
                                                                  {{"type", "ClipAnimation"},
                                                                   {"clips", json::array({clip})},
                                                                   {"defaultClip", "Die"},
                                                                   {"playOnCreate", true}}})}},
                                     {{"id", "ghost"}, {"active", false}},
                                     {{"id", "plain"}, {"components", json::array({{{"type", "Death"}}})}}})}});
    // At 0.5 s only the first event is due, so the ghost shows while the body still exists.
    // Another 0.6 s brings the clock to 1.1 s, past the second event.
    t.run(0.5f);
    EXPECT_TRUE(t.object("ghost").activeSelf());
    EXPECT_NE(t.world.findById("body"), nullptr);
    t.run(0.6f);
    EXPECT_EQ(t.world.findById("body"), nullptr);
    // "plain" has a Death component with no `dying` object set, and the message reaches it
    // directly, without a clip.
    t.world.sendMessage(t.object("plain"), "Dying");
    EXPECT_FALSE(logged(log::Level::Error, "")) << "no dying object is no fault";
}

TEST(CombatDestroyObject, RemovesItsObjectAfterItsDurationOfGameTime) {
    TestWorld t;
    GameObject& spark = t.world.createObject("Spark");
    spark.addComponent<combat::DestroyObject>().duration = 0.5f;
    // A Ref can be asked whether its object still exists. The plain reference `spark` cannot, and
    // must not be used once the object is gone.
    Ref<GameObject> ref = spark;
    // The two runs stand on either side of the 0.5 s duration: 0.45 s is too early, and 0.55 s in
    // total is past it.
    t.run(0.45f);
    EXPECT_TRUE(ref);
    t.run(0.1f);
    EXPECT_FALSE(ref);
}

TEST(CombatChangeMaterial, SwapsTheOwnRendererToItsMaterial) {
    TestWorld t;
    // Both materials are added before the scene that names them is loaded.
    t.world.assets.add(AssetKind::Material, "Enemy");
    t.world.assets.add(AssetKind::Material, "HitFlash");
    const json skin = {{"id", "skin"},
                       {"components", json::array({{{"type", "MeshRenderer"}, {"material", "Enemy"}},
                                                   {{"type", "ChangeMaterial"}, {"swapMaterial", "HitFlash"}}})}};
    // Has no MeshRenderer, so the swap has nothing to act on and must log an error naming the
    // object.
    const json bare = {{"id", "bare"}, {"components", json::array({{{"type", "ChangeMaterial"}}})}};
    t.load({{"objects", json::array({skin, bare})}});
    t.world.sendMessage(t.object("skin"), "SwapMaterial");
    EXPECT_EQ(t.object("skin").getComponent<MeshRenderer>()->material.name, "HitFlash");
    t.world.sendMessage(t.object("bare"), "SwapMaterial");
    EXPECT_TRUE(logged(log::Level::Error, "ChangeMaterial on 'bare': the object has no MeshRenderer"));
}

} // namespace
} // namespace hari::test

/*
 * Tests components that hide, show, drift, spawn or merely hold data, by what the world looks like
 * after frames and messages. An effect is set off by entering a volume, by the start of a
 * component or by a message, and is mostly seen on a separate target object. Waits are checked
 * shortly before and shortly after they are due, and a target is often switched back by hand to
 * find out whether the effect repeats. The summoner fixture adds a folder of templates, so that
 * copies can come from a template or from an object in the scene.
 */
#include "support/TestWorld.h"

#include "engine/physics/CharacterCapsule.h"
#include "game/world/Item.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

// A power of two, so adding up frames brings no rounding: 64 of them are exactly 1 s, and a limit
// such as 1 s less two frames is met to the frame.
constexpr float dt = 1.0f / 64.0f;

// The id doubles as the name, which is what the log messages quote; tests can then expect 'timer'
// or 'talk' in them.
json object(const std::string& id, bool active = true, json components = json::array(), json position = {0, 0, 0}) {
    return {{"id", id}, {"name", id}, {"active", active}, {"position", position}, {"components", components}};
}

// The tag tells player from enemy, and the capsule is what walk moves, so a walker needs both.
json walker(const std::string& id, const std::string& tag, json position) {
    json w = object(id, true, {{{"type", "CharacterCapsule"}}}, position);
    w["tag"] = tag;
    return w;
}

// Reads the object's own flag. The lookup also finds inactive objects, so this works after a
// target has been hidden.
bool shown(TestWorld& t, const std::string& id) { return t.object(id).activeSelf(); }

// Moves a walker on its capsule by `step` a frame, `n` times.
void walk(TestWorld& t, const std::string& id, math::Vec3 step, int n) {
    for (int i = 0; i < n; ++i) {
        t.object(id).getComponent<CharacterCapsule>()->move(step);
        t.frames(1, dt);
    }
}

// The box reaches 1 unit from (0, 1, 0) along each axis. The wolf's 32 strides take it from x = -4
// to x = 4, right through; the hero's first 16 take him from z = 4 to the centre, where he stays
// for the check.
TEST(Hilang, ThePlayerEnteringTheVolumeShowsTheCharacterAndLeavingKeepsItShown) {
    TestWorld t;
    const json volume = {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}},
                         {{"type", "Hilang"}, {"NPC", "#npc"}}};
    t.load({{"objects",
             {object("npc", false), object("spot", true, volume, {0, 1, 0}), walker("wolf", "Enemy", {-4, 1, 0}),
              walker("hero", "Player", {0, 1, 4})}}});
    t.frames(2, dt);
    walk(t, "wolf", {0.25f, 0, 0}, 32);
    EXPECT_FALSE(shown(t, "npc")) << "only the player brings the character";
    walk(t, "hero", {0, 0, -0.25f}, 16);
    EXPECT_TRUE(shown(t, "npc"));
    // Hidden by hand while the hero is inside, so that a repeated show or an action on leaving
    // would be noticed; the next 16 strides take him out to z = -4.
    t.object("npc").setActive(false);
    walk(t, "hero", {0, 0, -0.25f}, 16);
    EXPECT_FALSE(shown(t, "npc")) << "leaving the volume changes nothing";
}

TEST(TimedVanishing, EachHidesItsObjectWhenItsWaitIsOverOnce) {
    struct Case {
        std::string name;
        json component;
        std::string call; // the operation that starts the wait, empty when the start does
        float seconds;
    };
    const std::vector<Case> cases = {
        {"HilangOtomatis, defaults", {{"type", "HilangOtomatis"}, {"hilang", "#target"}}, "", 2},
        {"HilangOtomatis, 0 s", {{"type", "HilangOtomatis"}, {"hilang", "#target"}, {"tunggu", 0}}, "", 0},
        {"Lenyapmusuh, defaults", {{"type", "Lenyapmusuh"}, {"Musuh", "#target"}}, "", 5},
        {"Lenyap, defaults", {{"type", "Lenyap"}, {"Canvas", "#target"}}, "CloseDialog", 1},
        {"Lenyap, 3 s", {{"type", "Lenyap"}, {"Canvas", "#target"}, {"waktu", 3}}, "CloseDialog", 3},
    };
    for (const Case& c : cases) {
        TestWorld t;
        t.load({{"objects", {object("target"), object("timer", true, {c.component})}}});
        // Waits that begin by themselves begin in this frame; the others need the message below.
        t.frames(1, dt);
        if (!c.call.empty()) {
            t.frames(31, dt);
            EXPECT_TRUE(shown(t, "target")) << c.name << ": nothing before the call";
            t.world.sendMessage(t.object("timer"), c.call);
        }
        // A wait of 0 s has no moment before its end, and the run would be given a negative time.
        if (c.seconds > 0) {
            // The frame already run counts toward a wait begun by the start: for 2 s, this check
            // comes after 1 + 126 = 127 frames and the next after 129, on either side of 128.
            t.run(c.seconds - 2 * dt, dt);
            EXPECT_TRUE(shown(t, "target")) << c.name << ": still there just before";
        }
        t.run(2 * dt, dt);
        EXPECT_FALSE(shown(t, "target")) << c.name;
        // Shown again by hand and then left for longer than a full wait, so a repeating timer
        // would hide it a second time.
        t.object("target").setActive(true);
        t.run(c.seconds + 1, dt);
        EXPECT_TRUE(shown(t, "target")) << c.name << ": the wait runs once";
    }
}

// Two things run side by side: the timer's default wait of 5 s, begun at the start, and two waits
// of 1 s on the dialog, begun by calls half a second apart.
TEST(TimedVanishing, AWaitEndsWithoutActingWhenItsObjectGoesInactiveAndLenyapWaitsAnewOnEveryCall) {
    TestWorld t;
    t.load(
        {{"objects",
          {object("enemy"), object("canvas"), object("timer", true, {{{"type", "Lenyapmusuh"}, {"Musuh", "#enemy"}}}),
           object("dialog", true, {{{"type", "Lenyap"}, {"Canvas", "#canvas"}}})}}});
    t.frames(1, dt);
    t.world.sendMessage(t.object("dialog"), "CloseDialog");
    t.run(0.5f, dt);
    // A second call neither cancels nor extends the first wait; both run, and each hides the
    // canvas at its own end.
    t.world.sendMessage(t.object("dialog"), "CloseDialog");
    t.run(0.5f + dt, dt);
    EXPECT_FALSE(shown(t, "canvas")) << "the first wait ends at 1 s";
    // The canvas has to be showing again for the end of the second wait to be seen.
    t.object("canvas").setActive(true);
    t.run(0.25f, dt);
    EXPECT_TRUE(shown(t, "canvas"));
    t.run(0.25f + dt, dt);
    EXPECT_FALSE(shown(t, "canvas")) << "the second wait ends at 1.5 s";

    // About 1.5 s of the 5 s have passed and 4 s more go beyond the end, so the enemy would be
    // hidden had the wait gone on.
    t.object("timer").setActive(false);
    t.run(4.0f, dt);
    EXPECT_TRUE(shown(t, "enemy")) << "the timer's object went inactive at 1.5 s";
}

TEST(TimedVanishing, AMissingTargetIsLoggedWhenTheWaitIsOver) {
    TestWorld t;
    // The reference is looked at when it is needed, after 1 s: nothing is logged at 0.5 s and the
    // error is there by 1.1 s.
    t.load({{"objects", {object("timer", true, {{{"type", "HilangOtomatis"}, {"tunggu", 1}}})}}});
    t.run(0.5f, dt);
    EXPECT_FALSE(logged(log::Level::Error, "hilang is not set"));
    t.run(0.6f, dt);
    EXPECT_TRUE(logged(log::Level::Error, "HilangOtomatis on 'timer': hilang is not set"));
}

// before is the opposite of after in each case, so a call without effect fails. CloseDialog occurs
// with two meanings: on Ngilang it hides NPC, on Kontrol it shows controlsObject.
TEST(DialogSwitches, OperationsShowAndHideTheirObjects) {
    struct Case {
        std::string type;
        std::string field;
        std::string call;
        bool before;
        bool after;
    };
    const std::vector<Case> cases = {
        {"Ngilang", "controlsObject", "AwalDialog", true, false},
        {"Ngilang", "controlsObject", "SelesaiDialog", false, true},
        {"Ngilang", "NPC", "CloseDialog", true, false},
        {"Muncul", "Event", "EventStart", false, true},
        {"Kontrol", "controlsObject", "OpenDialog", true, false},
        {"Kontrol", "controlsObject", "CloseDialog", false, true},
    };
    const std::map<std::string, std::vector<const char*>> fieldsOf = {
        {"Ngilang", {"controlsObject", "NPC"}}, {"Muncul", {"Event"}}, {"Kontrol", {"controlsObject"}}};
    for (const Case& c : cases) {
        const std::string what = c.type + "." + c.call;
        json talk = {{"type", c.type}};
        // The type's reference fields point at the other object first, then the one under test is
        // redirected to the target. For Ngilang with CloseDialog, controlsObject stays on other,
        // and a call that hid the wrong field's object would be caught.
        for (const char* field : fieldsOf.at(c.type))
            talk[field] = "#other";
        talk[c.field] = "#target";
        TestWorld t;
        t.load({{"objects", {object("target", c.before), object("other", true), object("talk", true, {talk})}}});
        t.frames(1, dt);
        EXPECT_EQ(shown(t, "target"), c.before) << what << ": nothing at start";
        t.world.sendMessage(t.object("talk"), c.call);
        EXPECT_EQ(shown(t, "target"), c.after) << what;
        EXPECT_TRUE(shown(t, "other")) << what << ": only its own object";

        // A second world leaves the fields out; the call has to name the one it needed.
        TestWorld unset;
        unset.load({{"objects", {object("talk", true, {{{"type", c.type}}})}}});
        unset.frames(1, dt);
        unset.world.sendMessage(unset.object("talk"), c.call);
        EXPECT_TRUE(logged(log::Level::Error, c.type + " on 'talk': " + c.field + " is not set")) << what;
    }
}

// The walkers wait at height 2.5, which the ghost passes on its way down. After 1.5 s it has gone
// up for 65 frames and down for 31, so it stands at 34 x 5 / 64 = 2.66, within the tolerance of
// 0.2.
TEST(UpDownHilang, DriftsUpAndDownUntilThePlayerTouchesItThenStaysStill) {
    TestWorld t;
    const json apparition = {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}, {"isTrigger", true}},
                             {{"type", "UpDownHilang"}}};
    t.load({{"objects",
             {object("ghost", true, apparition), walker("wolf", "Enemy", {3, 2.5f, 0}),
              walker("hero", "Player", {3, 2.5f, 4})}}});
    t.run(1.0f, dt);
    EXPECT_NEAR(t.object("ghost").position().y, 5.0f, 0.1f);
    t.run(0.5f, dt);
    EXPECT_NEAR(t.object("ghost").position().y, 2.5f, 0.2f);
    // An enemy passing through does not stop it; the player does.
    t.object("wolf").getComponent<CharacterCapsule>()->move({-3, 0, 0});
    t.frames(1, dt);
    t.object("wolf").getComponent<CharacterCapsule>()->move({0, 0, -3});
    t.frames(1, dt);
    // One move takes the hero from his corner straight to the ghost's column, so the touch falls
    // in a known frame.
    t.object("hero").getComponent<CharacterCapsule>()->move({-3, 0, -4});
    t.frames(1, dt);
    const float caught = t.object("ghost").position().y;
    EXPECT_NEAR(caught, 2.5f, 0.25f);
    // These 128 frames are two short of a full cycle of 130, so a ghost still drifting would be
    // about 0.16 off, far more than the tolerance.
    t.run(2.0f, dt);
    EXPECT_NEAR(t.object("ghost").position().y, caught, 1e-5f) << "it never resumes";
}

TEST(UpDownHilang, WithoutATouchItComesBackToItsStartEveryTwoLegs) {
    TestWorld t;
    t.load({{"objects",
             {object("ghost", true, {{{"type", "UpDownHilang"}, {"moveY", 0}, {"moveX", 2}, {"duration", 0.5}}},
                     {1, 2, 3})}}});
    // At 2 a second, 32 frames lead from x = 1 to x = 2. The 34 that follow make 66 in all, two
    // full legs.
    t.run(0.5f, dt);
    EXPECT_NEAR(t.object("ghost").position().x, 2.0f, 0.05f);
    // Each leg lasts 33 frames: the frame that reverses still moves.
    t.frames(34, dt);
    EXPECT_NEAR(glm::distance(t.object("ghost").position(), math::Vec3(1, 2, 3)), 0.0f, 1e-4f);
}

struct Summoner {
    explicit Summoner(json summon) {
        // The folder is set before loading, so that @Wisp can be found among its templates. The
        // check is an EXPECT because the ASSERT form returns a value from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/ghosts"));
        summon["type"] = "Summon";
        t.load({{"objects", {object("wisp"), object("dukun", true, {summon}, {4, 10, -2})}}});
        t.frames(1, dt);
    }

    // Tells copies from the original by the suffix of their name. The pointers own nothing and
    // hold only as long as the world keeps the objects, so take a new list after running frames.
    std::vector<GameObject*> copies() {
        std::vector<GameObject*> found;
        for (const auto& o : t.world.objects())
            if (o->name.ends_with("(Clone)"))
                found.push_back(o.get());
        return found;
    }

    void call(const std::string& op) { t.world.sendMessage(t.object("dukun"), op); }

    TestWorld t;
};

// If places are even over the disc, a copy lies within half the radius with a chance of 1 in 4.
// All 40 doing so is practically impossible, which is why the check against 1.5 holds although the
// places vary.
TEST(Summon, CopiesLandOnTheGroundWithinTheDistanceUnrotated) {
    for (const char* prefab : {"@Wisp", "#wisp"}) {
        Summoner s(json{{"objectPrefab", prefab}, {"spawnDistance", 3}});
        for (int i = 0; i < 40; ++i)
            s.call("SpawnObjectNearPlayer");
        const auto copies = s.copies();
        ASSERT_EQ(copies.size(), 40u) << prefab;
        float farthest = 0.0f;
        for (GameObject* copy : copies) {
            const math::Vec3 p = copy->position();
            EXPECT_EQ(p.y, 0.0f) << prefab << ": height 0 whatever the summoner's";
            // Measured on the ground from the summoner at (4, 10, -2), hence x - 4 and z + 2; the
            // height of 10 is left out on purpose, as the copies lie at 0.
            const float d = glm::length(math::Vec2(p.x - 4, p.z + 2));
            EXPECT_LE(d, 3.0f + 1e-4f) << prefab;
            farthest = std::max(farthest, d);
            EXPECT_LT(math::angle(copy->rotation(), math::Quat(1, 0, 0, 0)), 0.01f) << prefab << ": no rotation";
        }
        EXPECT_GT(farthest, 1.5f) << prefab << ": spread over the disc, not piled on the summoner";
    }
}

TEST(Summon, DestroySpawnObjectRemovesTheSceneObjectLaterAndLeavesCopiesAndTemplates) {
    Summoner scene(json{{"objectPrefab", "#wisp"}, {"destroyDelay", 1}});
    // A copy is made before the original goes, so that the count afterwards shows which of the two
    // the delayed destruction reaches.
    scene.call("SpawnObjectNearPlayer");
    scene.call("DestroySpawnObject");
    // The object is looked up two frames before the delay is over and again one frame after.
    scene.t.run(1.0f - 2 * dt, dt);
    EXPECT_NE(scene.t.world.findById("wisp"), nullptr);
    scene.t.run(3 * dt, dt);
    EXPECT_EQ(scene.t.world.findById("wisp"), nullptr);
    EXPECT_EQ(scene.copies().size(), 1u) << "copies are not tracked and stay";

    // A template is not an object in the world, so the call has nothing to destroy: it warns, and
    // the spawn that follows shows the template still in use.
    Summoner templated(json{{"objectPrefab", "@Wisp"}, {"destroyDelay", 0}});
    templated.call("DestroySpawnObject");
    templated.t.frames(2, dt);
    EXPECT_TRUE(logged(log::Level::Warning, "objectPrefab 'Wisp' is an object template"));
    templated.call("SpawnObjectNearPlayer");
    EXPECT_EQ(templated.copies().size(), 1u) << "the template still makes copies";

    Summoner unset(json::object());
    unset.call("SpawnObjectNearPlayer");
    unset.call("DestroySpawnObject");
    EXPECT_TRUE(logged(log::Level::Error, "Summon on 'dukun': objectPrefab is not set"));
    EXPECT_TRUE(unset.copies().empty());
}

// The sound is registered before the scene refers to it. ID and count have different values, so
// mixing up the two fields would fail.
TEST(Item, HoldsItsPickUpDataFromTheScene) {
    TestWorld t;
    t.world.assets.add(AssetKind::Sound, "Coin", {{"tone", {{"frequency", 880}, {"seconds", 0.1}}}});
    t.load(
        {{"objects",
          {object(
              "gem", true,
              {{{"type", "Item"}, {"itemID", 7}, {"itemCount", 3}, {"itemName", "Batu"}, {"pickupSound", "Coin"}}})}}});
    const auto& item = *t.object("gem").getComponent<world::Item>();
    EXPECT_EQ(item.itemID, 7);
    EXPECT_EQ(item.itemCount, 3);
    EXPECT_EQ(item.itemName, "Batu");
    EXPECT_EQ(item.pickupSound.name, "Coin");
}

} // namespace
} // namespace hari::test

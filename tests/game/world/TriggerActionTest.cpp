/*
 * Sends tagged visitors into a one-shot trigger volume and checks what each kind of action does on
 * entry. A shared fixture builds the volume around the components under test, adds three visitors
 * and moves them through it or back around it. The tests mostly send an enemy first to show that
 * nothing happens, then the player, and afterwards look at the sounds, animations, parents and
 * objects left. Whether the volume has fired shows in its collider being disabled or in the volume
 * itself being gone, depending on the action.
 */
#include "support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

const math::Vec3 volumeAt{3, 0, 4};

// A one-shot volume named "Gate" at volumeAt with the given components besides its trigger
// box, the extra objects, and visitors on character capsules waiting outside: "hero" tagged
// "Player", "fps" named "_FPSPlayer" and tagged "Player", "enemy" tagged "Enemy".
struct Volume {
    // The clip is registered before a scene is loaded, so that "Creak" is a known asset when the
    // components that name it are set up.
    Volume() { t.world.assets.add(AssetKind::Sound, "Creak", {{"tone", {{"frequency", 220}, {"seconds", 0.2}}}}); }

    // The trigger box goes in front of the given components. The gate's position is written out
    // here and has to agree with volumeAt, which tests use to put a visitor inside. The closing
    // frame lets the new components start before anyone moves.
    void load(json components, json objects = json::array()) {
        const json trigger = {{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}};
        components.insert(components.begin(), trigger);
        objects.push_back({{"id", "gate"}, {"name", "Gate"}, {"position", {3, 0, 4}}, {"components", components}});
        objects.push_back(visitor("hero", "Hero", "Player"));
        objects.push_back(visitor("fps", "_FPSPlayer", "Player"));
        objects.push_back(visitor("enemy", "Wolf", "Enemy"));
        t.load({{"objects", objects}});
        t.frames(1);
    }

    static json visitor(const std::string& id, const std::string& name, const std::string& tag) {
        return {{"id", id},
                {"name", name},
                {"tag", tag},
                {"position", {-3, 0, 4}},
                {"components", {{{"type", "CharacterCapsule"}}}}};
    }

    // Walks a visitor on its capsule through the volume and on past it, a stride a frame.
    void walkThrough(const std::string& id) {
        // Held as a Ref so that the loop can test the walker and end if it is destroyed on the
        // way.
        Ref<GameObject> walker = t.object(id);
        // 48 strides of 0.25 make 12 units, from x -3 to 9, while the box reaches from 2 to 4. A
        // stride is far shorter than the box, so the walker spends several frames inside it.
        for (int i = 0; i < 48 && walker; ++i) {
            walker->getComponent<CharacterCapsule>()->move({0.25f, 0, 0});
            t.frames(1);
        }
    }
    // Brings a visitor that walked through back to its start, around the volume.
    void walkBack(const std::string& id) {
        GameObject& walker = t.object(id);
        // z 10 is well clear of the box, which ends at 5. The frames after each placement let the
        // world take in the new position before the next move.
        walker.setPosition({walker.position().x, 0, 10});
        t.frames(2);
        walker.setPosition({-3, 0, 4});
        t.frames(2);
    }

    bool exists(const std::string& id) { return t.world.findById(id) != nullptr; }
    // Needs the gate to exist, so actions that remove the volume are checked with exists()
    // instead.
    bool armed() { return t.object("gate").getComponent<BoxCollider>()->isEnabled(); }
    // Counts the sounds started so far and not those still audible, which makes a second firing
    // show even after the first sound has ended.
    std::size_t played() { return t.world.audio().recorder()->playedCount(); }

    TestWorld t;
};

// Both "hero" and "fps" carry the Player tag, so only the name sets them apart here. The run with
// a null sound shows that the volume is used up even when there is nothing to play.
TEST(TriggerAction, TriggerSoundFiresOnceForTheObjectNamedFpsPlayerOnly) {
    for (const json& sound : {json("Creak"), json(nullptr)}) {
        const std::string what = sound.is_null() ? "without a sound" : "with a sound";
        Volume v;
        v.load({{{"type", "TriggerSound"}, {"m_Sound", sound}}});
        v.walkThrough("enemy");
        v.walkThrough("hero");
        EXPECT_TRUE(v.armed()) << what << ": a player named otherwise leaves it armed";
        EXPECT_EQ(v.played(), 0u) << what;
        v.walkThrough("fps");
        EXPECT_FALSE(v.armed()) << what;
        v.walkBack("fps");
        v.walkThrough("fps");
        EXPECT_EQ(v.played(), sound.is_null() ? 0u : 1u) << what << ": once, however often it is entered";
        if (!sound.is_null()) {
            const PlayedSound& s = v.t.world.audio().recorder()->played().at(0);
            EXPECT_EQ(s.clip, "Creak");
            EXPECT_EQ(s.source, "") << "played at a point, not from a source";
            EXPECT_EQ(s.position, volumeAt);
        }
    }
}

TEST(TriggerAction, TriggerAnimSoundPlaysItsDefaultClipAndSoundOnceAndNamesAMissingSound) {
    // A single key at scale 1 leaves the gate's size alone while the clip still has a length of
    // 0.5 s to play.
    const json key = {{"t", 0}, {"value", {1, 1, 1}}};
    const json curve = {{"property", "scale"}, {"keys", json::array({key})}};
    const json clip = {{"name", "Swing"}, {"length", 0.5}, {"curves", json::array({curve})}};
    for (const json& sound : {json("Creak"), json(nullptr)}) {
        const std::string what = sound.is_null() ? "without a sound" : "with a sound";
        Volume v;
        v.load({{{"type", "ClipAnimation"}, {"clips", {clip}}, {"defaultClip", "Swing"}},
                {{"type", "TriggerAnimSound"}, {"m_Sound", sound}}});
        auto& animation = *v.t.object("gate").getComponent<ClipAnimation>();
        v.walkThrough("enemy");
        EXPECT_TRUE(v.armed()) << what;
        EXPECT_FALSE(animation.isPlaying()) << what;

        // Placed inside instead of walked through, because the 48 frames of a walk could outlast
        // the 0.5 s clip and isPlaying() or playingClip() would then come too late.
        v.t.object("hero").setPosition(volumeAt);
        v.t.frames(3);
        EXPECT_FALSE(v.armed()) << what;
        EXPECT_EQ(animation.playingClip(), "Swing") << what;
        EXPECT_EQ(v.played(), sound.is_null() ? 0u : 1u) << what;
        // The error must appear when the sound is null and must be absent otherwise, so one
        // comparison covers both runs.
        EXPECT_EQ(logged(log::Level::Error, "TriggerAnimSound: Sound not specified for - Gate"), sound.is_null())
            << what;

        v.walkThrough("hero");
        v.walkBack("hero");
        v.walkThrough("hero");
        // The first playback has had time to end during the walks, so a clip playing now could
        // only come from a second firing.
        EXPECT_FALSE(animation.isPlaying()) << what << ": a fired volume plays nothing at a second entry";
        EXPECT_EQ(v.played(), sound.is_null() ? 0u : 1u) << what;
    }
}

TEST(TriggerAction, DestroyOnTriggerEnterDestroysItsListAndThenItself) {
    struct Case {
        const char* what;
        json list;
        bool selfDestroy;
        std::vector<std::string> gone;
        std::vector<std::string> kept;
    };
    // The list and selfDestroy are independent: an empty list still removes the volume, and a
    // volume told to stay still destroys what is listed. The unlisted objects show that nothing
    // else is touched.
    const std::vector<Case> cases{
        {"a list and itself", {"#rock", "#log"}, true, {"rock", "log", "gate"}, {"tree"}},
        {"an empty list removes only the volume", json::array(), true, {"gate"}, {"rock", "log", "tree"}},
        {"kept without selfDestroy", {"#rock"}, false, {"rock"}, {"gate", "log", "tree"}},
    };
    for (const Case& c : cases) {
        Volume v;
        v.load({{{"type", "destroyOnTriggerEnter"}, {"objectsToDelete", c.list}, {"selfDestroy", c.selfDestroy}}},
               {{{"id", "rock"}}, {{"id", "log"}}, {{"id", "tree"}}});
        v.walkThrough("enemy");
        for (const char* id : {"rock", "log", "tree", "gate"})
            EXPECT_TRUE(v.exists(id)) << c.what << ": an enemy destroys nothing";
        v.walkThrough("hero");
        for (const std::string& id : c.gone)
            EXPECT_FALSE(v.exists(id)) << c.what << ": " << id;
        for (const std::string& id : c.kept)
            EXPECT_TRUE(v.exists(id)) << c.what << ": " << id;
    }
}

TEST(TriggerAction, DestroyOnTriggerEnterWithoutSelfDestroyFiresAgainQuietly) {
    Volume v;
    v.load({{{"type", "destroyOnTriggerEnter"}, {"objectsToDelete", {"#rock", nullptr}}, {"selfDestroy", false}}},
           {{{"id", "rock"}}});
    v.walkThrough("hero");
    EXPECT_FALSE(v.exists("rock"));
    EXPECT_TRUE(logged(log::Level::Error, "destroyOnTriggerEnter on 'Gate': objectsToDelete[1] is not set"));
    // Cleared so that an error found below must come from the second entry.
    log::clear();
    v.walkBack("hero");
    v.walkThrough("hero");
    EXPECT_TRUE(logged(log::Level::Error, "objectsToDelete[1] is not set")) << "it fired again";
    // The two entries differ on the second firing: slot 1 was null from the start and is reported
    // again, while slot 0 pointed to a rock that has been destroyed and is passed over in silence.
    EXPECT_FALSE(logged(log::Level::Error, "objectsToDelete[0]")) << "what it destroyed before is simply gone";
}

TEST(TriggerAction, SetParentOnTriggerEnterMovesTheObjectKeepingItsPlaceInTheWorld) {
    struct Case {
        const char* what;
        json fields;
        const char* parent;
        bool gateKept;
    };
    const std::vector<Case> cases{
        {"under parentTo", {{"parentObject", "#crate"}, {"parentTo", "#cart"}}, "cart", false},
        {"to the top level without parentTo", {{"parentObject", "#crate"}}, nullptr, false},
        {"kept without selfDestroy",
         {{"parentObject", "#crate"}, {"parentTo", "#cart"}, {"selfDestroy", false}},
         "cart",
         true},
    };
    for (const Case& c : cases) {
        json fields = c.fields;
        fields["type"] = "setParentOnTriggerEnter";
        Volume v;
        // The shelf is shifted and turned so that local and world positions differ. The crate's
        // local (1, 0, 0) is (10, 2, -1) in the world, and keeping that place under the cart at
        // (-4, 0, 1) takes a local position of (14, 2, -2). Copying the local values over would
        // fail.
        v.load({fields}, {{{"id", "shelf"}, {"position", {10, 2, 0}}, {"rotation", {0, 90, 0}}},
                          {{"id", "cart"}, {"position", {-4, 0, 1}}},
                          {{"id", "crate"}, {"parent", "shelf"}, {"position", {1, 0, 0}}}});
        const math::Vec3 before = v.t.object("crate").position();
        v.walkThrough("enemy");
        EXPECT_EQ(v.t.object("crate").parent(), &v.t.object("shelf")) << c.what << ": an enemy moves nothing";
        v.walkThrough("hero");
        GameObject& crate = v.t.object("crate");
        // A null parent stands for the top level, the expected result when parentTo is left out.
        EXPECT_EQ(crate.parent(), c.parent ? &v.t.object(c.parent) : nullptr) << c.what;
        EXPECT_NEAR(glm::distance(crate.position(), before), 0.0f, 1e-4f) << c.what;
        EXPECT_EQ(v.exists("gate"), c.gateKept) << c.what;
    }
}

TEST(TriggerAction, SetParentOnTriggerEnterWithoutParentObjectIsLoggedAndStaysArmed) {
    Volume v;
    v.load({{{"type", "setParentOnTriggerEnter"}}});
    v.walkThrough("hero");
    EXPECT_TRUE(logged(log::Level::Error, "setParentOnTriggerEnter on 'Gate': parentObject is not set"));
    // The volume would normally remove itself after firing, as the cases without a selfDestroy
    // field show. A missing parentObject counts as not having fired, so it stays.
    EXPECT_TRUE(v.exists("gate"));
}

TEST(TriggerAction, PlayAnimationOnTriggerEnterCrossFadesTheTargetAndRemovesItself) {
    const json animator = {{"type", "Animator"},
                           {"states", {{{"name", "Closed"}}, {{"name", "Open"}, {"length", 2}}}},
                           {"defaultState", "Closed"}};
    struct Case {
        const char* what;
        json fields;
        const char* fadingTo;
        bool gateKept;
    };
    const std::vector<Case> cases{
        {"a target",
         {{"animationTarget", "#door"}, {"stateToPlayName", "Open"}, {"crossFadeTime", 0.5}},
         "Open",
         false},
        {"no target: only the volume goes", {{"stateToPlayName", "Open"}}, "", false},
        {"kept without selfDestroy",
         {{"animationTarget", "#door"}, {"stateToPlayName", "Open"}, {"selfDestroy", false}},
         "Open",
         true},
    };
    for (const Case& c : cases) {
        json fields = c.fields;
        fields["type"] = "playAnimationOnTriggerEnter";
        Volume v;
        v.load({fields}, {{{"id", "door"}, {"components", {animator}}}});
        auto& door = *v.t.object("door").getComponent<Animator>();
        v.walkThrough("enemy");
        EXPECT_EQ(door.currentState(), "Closed") << c.what;
        EXPECT_FALSE(door.isInTransition()) << c.what << ": an enemy plays nothing";
        // Put straight into the volume and checked after three frames, since nextState() names a
        // state only while the fade runs. The fade takes 0.5 of the 2 s state, so 1 s, and a full
        // walk could use up most of it.
        v.t.object("hero").setPosition(volumeAt);
        v.t.frames(3);
        EXPECT_EQ(door.nextState(), c.fadingTo) << c.what << ": fading over half of the 2 s state";
        EXPECT_EQ(v.exists("gate"), c.gateKept) << c.what;
    }
}

TEST(TriggerAction, PlayAnimationOnTriggerEnterNamesATargetWithoutAnimator) {
    Volume v;
    v.load({{{"type", "playAnimationOnTriggerEnter"}, {"animationTarget", "#door"}, {"stateToPlayName", "Open"}}},
           {{{"id", "door"}, {"name", "Door"}}});
    v.walkThrough("hero");
    // The message uses the object's name, "Door", and not its id, "door".
    EXPECT_TRUE(logged(log::Level::Error, "animationTarget 'Door' has no Animator"));
}

} // namespace
} // namespace hari::test

/*
 * Exercises the two swing doors, AutomaticDoor and SemiAutomaticDoor, together with the
 * DoorTrigger volumes on either side of them. Each test loads a Swing scene with one door type and
 * optional field overrides, then either moves actors through the volumes or calls the door by
 * message or timeline. An arrival or departure travels from the volume to the door, which picks a
 * clip, plays a sound and changes m_state: 0 closed, 1 opened for side A, 2 opened for side B. The
 * tests read that state, the playing clip, the recorded sounds and whether the volumes are shown.
 */
#include "support/TestWorld.h"

#include "engine/animation/ClipAnimation.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputTimeline.h"
#include "game/world/AutomaticDoor.h"
#include "game/world/DoorTrigger.h"
#include "game/world/SemiAutomaticDoor.h"

#include <algorithm>
#include <string>

namespace hari::test {
namespace {

using nlohmann::json;
using world::DoorTrigger;
using world::SwingDoor;

const math::Vec3 doorAt{0, 0, 5};

// A single key holds the scale at 1, so the clip changes nothing visible; the tests care about its
// name and its half second length.
json clip(const std::string& name) {
    const json key = {{"t", 0}, {"value", {1, 1, 1}}};
    return {{"name", name}, {"length", 0.5}, {"curves", {{{"property", "scale"}, {"keys", {key}}}}}};
}

// z is relative to the parent at z 5: -2 puts side A at world z 3 and 2 puts side B at 7. At 2
// units deep they cover 2 to 4 and 6 to 8, leaving a gap around the door. The triggerID, 0 or 1,
// tells the door which side reports.
json side(const std::string& id, int triggerID, float z) {
    return {{"id", id},
            {"parent", "triggers"},
            {"position", {0, 0, z}},
            {"components",
             {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}},
              {{"type", "DoorTrigger"}, {"triggerID", triggerID}, {"m_automaticDoor", "#door"}}}}};
}

json actor(const std::string& id, const std::string& tag, float x) {
    return {{"id", id}, {"tag", tag}, {"position", {x, 0, 0}}, {"components", {{{"type", "CharacterCapsule"}}}}};
}

// A swing door "door" at doorAt whose side A volume lies 2 units before it and side B 2
// units behind, both under "triggers"; a player, an enemy and an untagged crate wait aside.
struct Swing {
    Swing() {
        for (const char* name : {"DoorOpen", "DoorClose", "DoorUnlock"})
            t.world.assets.add(AssetKind::Sound, name, {{"tone", {{"frequency", 220}, {"seconds", 0.2}}}});
    }

    void load(const std::string& type, json fields = json::object()) {
        json door = {{"type", type},
                     {"m_doorAnimation", "#door"},
                     {"m_triggerA", "#sideA"},
                     {"m_triggerB", "#sideB"},
                     {"m_triggersParent", "#triggers"},
                     {"m_open_A_Name", "openA"},
                     {"m_open_B_Name", "openB"},
                     {"m_close_A_Name", "closeA"},
                     {"m_close_B_Name", "closeB"},
                     {"m_openSound", "DoorOpen"},
                     {"m_closeSound", "DoorClose"},
                     {"m_unlockSound", "DoorUnlock"}};
        // Overrides go in last, so a test can change a flag or set a reference to null to take it
        // away.
        door.update(fields);
        json animation = {{"type", "ClipAnimation"},
                          {"clips", {clip("openA"), clip("openB"), clip("closeA"), clip("closeB")}}};
        t.load({{"objects",
                 {{{"id", "door"}, {"name", "Door"}, {"position", {0, 0, 5}}, {"components", {animation, door}}},
                  {{"id", "triggers"}, {"position", {0, 0, 5}}},
                  side("sideA", 0, -2),
                  side("sideB", 1, 2),
                  actor("hero", "Player", 10),
                  actor("wolf", "Enemy", 12),
                  actor("crate", "Untagged", 14)}}});
        t.frames(1);
    }

    // Puts an actor into side A (z 3) or B (z 7), or back aside (far).
    void place(const std::string& id, char where) {
        // A character other than A or B, such as '-', means aside, at x 20 or more, while the
        // volumes reach 1 unit either way from x 0. The three frames let the trigger events reach
        // the door.
        GameObject& o = t.object(id);
        const float z = where == 'A' ? 3.0f : where == 'B' ? 7.0f : 0.0f;
        o.setPosition({where == 'A' || where == 'B' ? 0.0f : 20.0f + 3.0f * static_cast<float>(id.size()), 0, z});
        t.frames(3);
    }

    // Runs `seconds` of frames with the timeline's calls.
    void play(const json& entries, float seconds) {
        // Entry times count from the start of this call, not from the start of the test. A
        // timeline that fails to parse ends this helper at the ASSERT, and the calling test
        // carries on with the failure recorded.
        std::string error;
        std::optional<InputTimeline> timeline = InputTimeline::fromJson(entries, "door timeline", error);
        ASSERT_TRUE(timeline) << error;
        const double dt = 1.0 / 60.0;
        // The small margin keeps the last frame from being lost to rounding; 0.2 seconds gives 12
        // frames. Due calls run before the frame, so the door's update in that frame already sees
        // their effect.
        for (std::int64_t k = 1; k * dt <= seconds + 1e-9; ++k) {
            timeline->runDue(t.world, k, static_cast<double>(k) * dt);
            t.world.frame(static_cast<float>(dt));
        }
    }

    std::size_t played(const std::string& name) {
        const auto& record = t.world.audio().recorder()->played();
        return static_cast<std::size_t>(
            std::count_if(record.begin(), record.end(), [&](const PlayedSound& s) { return s.clip == name; }));
    }
    // Looked up by the shared type SwingDoor, so one helper serves both door types.
    SwingDoor& door() { return *t.object("door").getComponent<SwingDoor>(); }
    std::string clipPlaying() { return t.object("door").getComponent<ClipAnimation>()->playingClip(); }
    // The volumes are children of this object, so hiding it takes both sides out of play at once.
    bool triggersShown() { return t.object("triggers").activeSelf(); }
    bool inside(const std::string& id) { return t.object(id).getComponent<DoorTrigger>()->m_actorOnTrigger; }

    TestWorld t;
};

TEST(DoorSwing, AutomaticDoorOpensAwayFromTheArrivalSideAndClosesWhenBothSidesAreEmpty) {
    Swing s;
    s.load("AutomaticDoor");
    EXPECT_TRUE(s.triggersShown());

    s.place("crate", 'A');
    EXPECT_FALSE(s.inside("sideA")) << "only players and enemies count";
    EXPECT_EQ(s.door().m_state, 0);
    s.place("crate", '-');

    s.place("hero", 'B');
    EXPECT_EQ(s.clipPlaying(), "openB");
    EXPECT_EQ(s.door().m_state, 2);
    ASSERT_EQ(s.played("DoorOpen"), 1u);
    const PlayedSound& open = s.t.world.audio().recorder()->played().back();
    EXPECT_EQ(open.source, "") << "played at the door, not from a source";
    EXPECT_EQ(open.position, doorAt);

    s.place("wolf", 'A');
    EXPECT_EQ(s.door().m_state, 2) << "an open door ignores a second arrival";
    EXPECT_EQ(s.played("DoorOpen"), 1u);
    s.place("hero", '-');
    EXPECT_EQ(s.door().m_state, 2) << "the enemy in side A holds it open";
    EXPECT_EQ(s.played("DoorClose"), 0u);
    s.place("wolf", '-');
    EXPECT_EQ(s.clipPlaying(), "closeB");
    EXPECT_EQ(s.door().m_state, 0);
    EXPECT_EQ(s.played("DoorClose"), 1u);

    // place runs three frames, 0.05 seconds, so the departure below comes long before the 0.5
    // second open clip has ended.
    s.place("wolf", 'A');
    EXPECT_EQ(s.clipPlaying(), "openA");
    EXPECT_EQ(s.door().m_state, 1);
    s.place("wolf", '-');
    EXPECT_EQ(s.clipPlaying(), "closeA") << "a close may start while the open clip still plays";
    EXPECT_EQ(s.door().m_state, 0);
}

TEST(DoorSwing, VolumesAreShownAtCreationOnlyForAUsableDoor) {
    struct Case {
        bool locked, jammed, needPower, shown;
    };
    // The first case is the usable door; each of the others sets one flag alone, so a flag the
    // door overlooks cannot hide behind another.
    for (const Case& c : {Case{false, false, false, true}, Case{true, false, false, false},
                          Case{false, true, false, false}, Case{false, false, true, false}}) {
        for (const char* type : {"AutomaticDoor", "SemiAutomaticDoor"}) {
            Swing s;
            s.load(type, {{"m_locked", c.locked}, {"m_jamned", c.jammed}, {"m_needPower", c.needPower}});
            EXPECT_EQ(s.triggersShown(), c.shown)
                << type << " locked " << c.locked << " jammed " << c.jammed << " needPower " << c.needPower;
        }
    }
}

TEST(DoorSwing, LockedDoorRefusesRequestsAndWorksASecondAfterUnlock) {
    Swing s;
    // Setting the three flags together shows which of them Unlock clears: the lock and the jam,
    // but not the need for power.
    s.load("AutomaticDoor", {{"m_locked", true}, {"m_jamned", true}, {"m_needPower", true}});
    // Sent straight to the door because its volumes are hidden and cannot report an arrival; the
    // argument 0 is side A.
    s.t.world.sendMessage(s.t.object("door"), "ActorEnterOnTrigger", 0);
    EXPECT_EQ(s.door().m_state, 0) << "a locked door opens for nobody";
    EXPECT_EQ(s.played("DoorOpen"), 0u);

    // The call comes at 0.5, so about 0.9 seconds of the one second wait have passed at the end.
    // The next 0.2 completes it.
    s.play({{{"t", 0.5}, {"call", "#door/AutomaticDoor.Unlock"}}}, 1.4f);
    EXPECT_EQ(s.played("DoorUnlock"), 1u);
    EXPECT_TRUE(s.door().m_locked) << "still waiting";
    EXPECT_FALSE(s.triggersShown());
    s.play(json::array(), 0.2f);
    EXPECT_FALSE(s.door().m_locked);
    EXPECT_FALSE(s.door().m_jamned);
    EXPECT_TRUE(s.door().m_needPower) << "power is not touched by the unlock";
    EXPECT_TRUE(s.triggersShown()) << "even without power";

    s.place("hero", 'A');
    EXPECT_EQ(s.clipPlaying(), "openA");
    EXPECT_EQ(s.door().m_state, 1);
}

TEST(DoorSwing, UnlockWithoutASoundStillUnlocksAndSetPowerShowsTheVolumes) {
    Swing s;
    s.load("SemiAutomaticDoor", {{"m_locked", true}, {"m_unlockSound", nullptr}, {"m_needPower", true}});
    // Leaves about 1.2 seconds after the call, enough for the wait to finish even though there is
    // no sound to play.
    s.play({{{"t", 0.1}, {"call", "#door/SemiAutomaticDoor.Unlock"}}}, 1.3f);
    EXPECT_FALSE(s.door().m_locked);
    EXPECT_EQ(s.t.world.audio().recorder()->playedCount(), 0u);

    Swing p;
    p.load("AutomaticDoor", {{"m_needPower", true}});
    // Runs just 0.1 seconds past the call: unlike the unlock, restoring power has no one second
    // wait.
    p.play({{{"t", 0.1}, {"call", "#door/AutomaticDoor.SetPower"}}}, 0.2f);
    EXPECT_FALSE(p.door().m_needPower);
    EXPECT_TRUE(p.triggersShown());
}

TEST(DoorSwing, SemiAutomaticDoorOpensOnRequestAndItsVolumesHoldItOpen) {
    Swing s;
    s.load("SemiAutomaticDoor");
    s.place("hero", 'B');
    EXPECT_TRUE(s.inside("sideB"));
    EXPECT_EQ(s.door().m_state, 0) << "entering opens nothing by itself";

    // Sides are 0 and 1, so these two calls probe just outside the range, above and below.
    s.play({{{"t", 0.1}, {"call", "#door/SemiAutomaticDoor.OpenSesame"}, {"args", {5}}},
            {{"t", 0.2}, {"call", "#door/SemiAutomaticDoor.OpenSesame"}, {"args", {-1}}}},
           0.3f);
    EXPECT_EQ(s.door().m_state, 0) << "unknown sides are ignored";
    EXPECT_EQ(s.played("DoorOpen"), 0u);

    // The close request arrives while the hero stands in side B. It is refused although its
    // argument names the empty side A, because an actor in either volume holds the door.
    s.play({{{"t", 0.1}, {"call", "#door/SemiAutomaticDoor.OpenSesame"}, {"args", {1}}},
            {{"t", 0.2}, {"call", "#door/SemiAutomaticDoor.CloseSesame"}, {"args", {0}}}},
           0.3f);
    EXPECT_EQ(s.clipPlaying(), "openB");
    EXPECT_EQ(s.door().m_state, 2) << "an actor in side B holds it open";

    s.place("hero", '-');
    EXPECT_EQ(s.clipPlaying(), "closeB") << "the volume's exit closes it once both sides are empty";
    EXPECT_EQ(s.door().m_state, 0);
    // Opened for side 0 but closed with argument 1, and closeA is expected: the close clip follows
    // the side the door was opened for, not the argument.
    s.play({{{"t", 0.1}, {"call", "#door/SemiAutomaticDoor.OpenSesame"}, {"args", {0}}},
            {{"t", 0.7}, {"call", "#door/SemiAutomaticDoor.CloseSesame"}, {"args", {1}}}},
           0.8f);
    EXPECT_EQ(s.clipPlaying(), "closeA");
    EXPECT_EQ(s.played("DoorClose"), 2u);
}

TEST(DoorSwing, MissingReferencesAreLoggedAndNothingBreaks) {
    Swing s;
    // Side A still points at the door through its own m_automaticDoor, so the hero's arrival gets
    // as far as the missing animation. The door must then keep m_state at 0 rather than count as
    // open.
    s.load("AutomaticDoor", {{"m_triggersParent", nullptr}, {"m_doorAnimation", nullptr}, {"m_triggerA", nullptr}});
    EXPECT_TRUE(logged(log::Level::Error, "AutomaticDoor on 'Door': m_triggersParent is not set"));
    s.place("hero", 'A');
    EXPECT_TRUE(logged(log::Level::Error, "AutomaticDoor on 'Door': m_doorAnimation is not set"));
    EXPECT_EQ(s.door().m_state, 0) << "a door that cannot move stays closed";
    s.t.world.sendMessage(s.t.object("door"), "Unlock");
    // Outlasts the one second wait, which has to finish without a triggers parent to show.
    s.play(json::array(), 1.2f);
    EXPECT_FALSE(s.door().m_locked);

    Swing lone;
    lone.load("AutomaticDoor");
    // Cleared after loading, so the door itself is complete and a state of 0 shows that the
    // arrival never reached it.
    lone.t.object("sideA").getComponent<DoorTrigger>()->m_automaticDoor = nullptr;
    lone.place("hero", 'A');
    EXPECT_TRUE(lone.inside("sideA")) << "a volume without a door keeps its flag";
    EXPECT_EQ(lone.door().m_state, 0);
    lone.place("hero", '-');
    EXPECT_FALSE(lone.inside("sideA"));
}

} // namespace
} // namespace hari::test

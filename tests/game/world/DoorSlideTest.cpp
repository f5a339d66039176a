/*
 * Drives an autoDoorSlide through simulated frames and checks when its leaves move, how fast, and
 * which sounds it plays. Each test builds a fresh Slide, loads the scene with optional overrides
 * for the door, then moves actors in and out of the trigger volume and runs time. Results are read
 * from the leaves' positions, the door's fields, the recorded sounds and the log. The moving
 * helpers run frames of their own, and that time counts towards the delays and distances measured.
 */
#include "support/TestWorld.h"

#include "engine/audio/NullAudioBackend.h"
#include "game/world/autoDoorSlide.h"

#include <algorithm>
#include <string>

namespace hari::test {
namespace {

using nlohmann::json;
using world::autoDoorSlide;

const math::Vec3 leftClosed{-1, 0, 0}, leftOpen{-3, 0, 0};
const math::Vec3 rightClosed{1, 0, 0}, rightOpen{3, 0, 0};

// At z 10 an actor is clear of the volume, which reaches 2 units from the origin along z.
json actor(const std::string& id, const std::string& tag, float x) {
    return {{"id", id}, {"tag", tag}, {"position", {x, 0, 10}}, {"components", {{{"type", "CharacterCapsule"}}}}};
}

// Sliding doors "slide" at the origin with a 4 × 2 × 4 volume and two leaves that open
// outwards by 2 units; a player, an enemy and an untagged crate wait outside.
struct Slide {
    Slide() {
        for (const char* name : {"DoorOpen", "DoorClose"})
            t.world.assets.add(AssetKind::Sound, name, {{"tone", {{"frequency", 220}, {"seconds", 0.3}}}});
    }

    void load(json door = json::object(), bool withSource = true) {
        json slide = {{"type", "autoDoorSlide"},
                      {"doors", {"#left", "#right"}},
                      {"doorsOpenPosition", {{-3, 0, 0}, {3, 0, 0}}},
                      {"soundOpenDoor", "DoorOpen"},
                      {"soundCloseDoor", "DoorClose"}};
        // The merge is shallow: an override of doors or doorsOpenPosition replaces the whole list,
        // not single elements of it.
        slide.update(door);
        json components = {{{"type", "BoxCollider"}, {"size", {4, 2, 4}}, {"isTrigger", true}}, slide};
        if (withSource)
            components.push_back({{"type", "AudioSource"}});
        t.load({{"objects",
                 {{{"id", "slide"}, {"name", "Slide"}, {"components", components}},
                  {{"id", "left"}, {"position", {-1, 0, 0}}},
                  {{"id", "right"}, {"position", {1, 0, 0}}},
                  actor("hero", "Player", 0),
                  actor("wolf", "Enemy", 1),
                  actor("crate", "Untagged", -1)}}});
        // The door has to start before an actor moves, since it records the closed positions at
        // that point.
        t.frames(2);
    }

    void enter(const std::string& id) {
        // Keeps the actor's own x (-1, 0 or 1, within the half width of 2). The frames let the
        // trigger report the arrival before the test looks.
        GameObject& o = t.object(id);
        o.setPosition({o.position().x, 0, 0});
        t.frames(2);
    }
    void leave(const std::string& id) {
        GameObject& o = t.object(id);
        o.setPosition({o.position().x, 0, 10});
        t.frames(2);
    }

    std::size_t played(const std::string& clip) {
        const auto& record = t.world.audio().recorder()->played();
        return static_cast<std::size_t>(
            std::count_if(record.begin(), record.end(), [&](const PlayedSound& s) { return s.clip == clip; }));
    }
    math::Vec3 at(const std::string& id) { return t.object(id).localPosition; }
    autoDoorSlide& door() { return *t.object("slide").getComponent<autoDoorSlide>(); }

    TestWorld t;
};

void expectNear(const math::Vec3& a, const math::Vec3& b, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_LT(glm::length(a - b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST(DoorSlide, OpensForPlayerAndEnemyAndClosesOnceTheDelayAfterTheLastLeaves) {
    Slide s;
    s.load();
    expectNear(s.door().doorsClosedPosition.at(0), leftClosed, "closed position recorded when it starts");
    EXPECT_TRUE(s.door().playedCloseSound) << "no close sound on the first frames";
    EXPECT_EQ(s.played("DoorClose"), 0u);

    s.enter("hero");
    s.enter("wolf");
    EXPECT_TRUE(s.door().openDoors);
    EXPECT_EQ(s.played("DoorOpen"), 1u) << "only the first actor plays the open sound";
    EXPECT_EQ(s.door().objectsInTriggerZone.size(), 2u);
    s.t.run(1.0f);
    expectNear(s.at("left"), leftOpen, "left open");
    expectNear(s.at("right"), rightOpen, "right open");

    s.leave("hero");
    // Longer than the 3 second delay, so a countdown started by the first departure would show as
    // closed doors here.
    s.t.run(5.0f);
    EXPECT_TRUE(s.door().openDoors) << "the enemy still holds the doors open";
    expectNear(s.at("left"), leftOpen, "held open");

    s.leave("wolf");
    EXPECT_FALSE(s.door().openDoors);
    // With the two frames inside leave this comes to about 2.83 seconds, just under the delay; the
    // next 0.3 carries it past 3.
    s.t.run(2.8f);
    EXPECT_EQ(s.played("DoorClose"), 0u) << "still waiting";
    expectNear(s.at("left"), leftOpen, "waiting");
    s.t.run(0.3f);
    EXPECT_EQ(s.played("DoorClose"), 1u);
    EXPECT_EQ(s.t.world.audio().recorder()->played().back().source, "slide") << "played from the door's source";
    s.t.run(1.0f);
    EXPECT_EQ(s.played("DoorClose"), 1u) << "once per closing";
    expectNear(s.at("left"), leftClosed, "left shut");
    expectNear(s.at("right"), rightClosed, "right shut");
}

TEST(DoorSlide, IgnoresActorsWithOtherTagsAndCountsEachActorOnce) {
    Slide s;
    s.load({{"playerLayerName", "Hero"}});
    s.enter("hero");
    s.enter("crate");
    EXPECT_FALSE(s.door().openDoors) << "tags are compared, and 'Player' is no longer one of them";
    s.enter("wolf");
    // Still inside the volume, so this move must not add the same actor again or replay the sound.
    s.t.object("wolf").setPosition({1, 0, 0.5f});
    s.t.frames(2);
    EXPECT_EQ(s.door().objectsInTriggerZone.size(), 1u);
    EXPECT_EQ(s.played("DoorOpen"), 1u);
}

TEST(DoorSlide, ReEntryWhileWaitingKeepsItOpenAndWhileClosingReversesAtOnce) {
    Slide s;
    s.load();
    s.enter("hero");
    s.t.run(1.0f);
    s.leave("hero");
    s.t.run(1.5f);
    s.enter("hero");
    EXPECT_EQ(s.played("DoorOpen"), 2u) << "the list was empty, so the open sound plays again";
    // Outlasts a full delay: the countdown begun before the re-entry must have been dropped, or
    // the doors would close in this span.
    s.t.run(4.0f);
    EXPECT_EQ(s.played("DoorClose"), 0u);
    expectNear(s.at("left"), leftOpen, "stayed open");

    s.leave("hero");
    // The delay plus about a third of a second of closing: at 3 units a second the leaf covers
    // roughly 1 of its 2 units and is near x -2, between both limits.
    s.t.run(3.0f + 1.0f / 3.0f);
    EXPECT_EQ(s.played("DoorClose"), 1u);
    const float closing = s.at("left").x;
    EXPECT_GT(closing, leftOpen.x + 0.1f) << "on its way shut";
    EXPECT_LT(closing, leftClosed.x - 0.1f) << "not shut yet";
    s.enter("hero");
    s.t.frames(3);
    EXPECT_LT(s.at("left").x, closing) << "reverses from where it is";
    s.t.run(1.0f);
    expectNear(s.at("left"), leftOpen, "open again");
}

TEST(DoorSlide, TravelsAtDoorSpeedAndStopsOnTheTarget) {
    Slide s;
    s.load({{"doorsOpenPosition", {{-7, 0, 0}, {3, 0, 0}}}});
    s.enter("hero");
    // Subtracts the two frames enter already ran. After one second the leaf has gone from -1 to
    // about -4; the tolerance of 0.06 allows for one frame of travel, 0.05.
    s.t.run(1.0f - 2.0f / 60.0f);
    EXPECT_NEAR(s.at("left").x, -4.0f, 0.06f) << "3 units in the first second";
    // About 1.9 seconds and 5.7 units in, the leaf is near -6.7; the last 0.15 passes the 2 second
    // mark.
    s.t.run(0.9f);
    EXPECT_GT(s.at("left").x, -7.0f) << "6 units take 2 seconds";
    s.t.run(0.15f);
    expectNear(s.at("left"), {-7, 0, 0}, "arrived and stopped exactly");
}

TEST(DoorSlide, MissingDoorsPositionsAndSourceAreLoggedAndTheRestStillWorks) {
    Slide s;
    // Doors and open positions pair up by index. Element 0 has a position but no door, and element
    // 1 has a door but no position, so neither leaf can move.
    s.load({{"doors", {nullptr, "#right"}}, {"doorsOpenPosition", json::array({{-3, 0, 0}})}}, false);
    EXPECT_TRUE(logged(log::Level::Error, "autoDoorSlide on 'Slide': its object has no AudioSource"));
    EXPECT_TRUE(logged(log::Level::Error, "autoDoorSlide on 'Slide': 2 doors but only 1 open positions"));
    EXPECT_TRUE(logged(log::Level::Error, "autoDoorSlide on 'Slide': doors element 0 is not set"));
    s.enter("hero");
    s.t.run(1.0f);
    EXPECT_TRUE(s.door().openDoors);
    expectNear(s.at("right"), rightClosed, "a door without an open position stays put");
    expectNear(s.at("left"), leftClosed, "an unlisted object is not moved");
    s.leave("hero");
    s.t.run(4.0f);
    EXPECT_EQ(s.t.world.audio().recorder()->playedCount(), 0u) << "silent without a source";
}

} // namespace
} // namespace hari::test

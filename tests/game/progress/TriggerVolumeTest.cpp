/*
 * Walks visitors into trigger volumes frame by frame, so the enter hooks are fired by the running
 * world and not called by the test. walkThrough() does the moving for every test here, on scenes
 * written inline or on the teleport fixture that WalkInBedroom prepares. The switches are judged
 * by active flags and by the volume's removal, the teleporters by the active scene and the stored
 * day. Visitors start 5 units before the volume's centre on the x axis.
 */
#include "support/TestWorld.h"

#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

#include <functional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

// Small against the 2-unit volumes, so a visitor spends several frames inside and cannot step over
// one. The default 40 frames cover 10 units, from x = -5 to x = 5.
constexpr float stride = 0.25f;

// Carries a visitor through a volume along +x, a stride per frame, by its character capsule or,
// failing that, its kinematic body; stops early once the visitor is gone.
void walkThrough(TestWorld& t, GameObject& visitor, int frames = 40) {
    // The loop condition tests this reference before each step, so a visitor destroyed during a
    // frame ends the walk and is not touched again.
    Ref<GameObject> walker = visitor;
    for (int i = 0; i < frames && walker; ++i) {
        if (auto* capsule = walker->getComponent<CharacterCapsule>())
            capsule->move({stride, 0, 0});
        else
            walker->setPosition(walker->position() + math::Vec3(stride, 0, 0));
        // The frame has to follow each single step, because the world must see the visitor at the
        // positions in between to notice the entry.
        t.frames(1);
    }
}

TEST(TriggerVolume, TheProgressSwitchesReactToThePlayerWalkingIn) {
    struct Case {
        nlohmann::json component;
        bool before;
        bool after;
    };
    const std::vector<Case> cases{
        {{{"type", "SetActiveTrigger"}, {"muncul", "#thing"}}, false, true},
        {{{"type", "SetNotActive"}, {"hilang", "#thing"}}, true, false},
        {{{"type", "setActiveOnTriggerEnter"}, {"objectsToSet", {"#thing"}}, {"duration", 0.5}}, false, true},
    };
    for (const Case& c : cases) {
        const std::string type = c.component["type"];
        TestWorld t;
        const nlohmann::json capsule = {{"type", "CharacterCapsule"}};
        // The two visitors walk in separate lanes, z = -0.6 and z = 0.6. Both lanes cross the
        // volume, which reaches from -1 to 1, while the 1.2 units between them keep one from
        // walking into the other.
        t.load({{"objects",
                 {{{"id", "thing"}, {"active", c.before}},
                  {{"id", "switch"},
                   {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}}, c.component}}},
                  {{"id", "enemy"}, {"tag", "Enemy"}, {"position", {-5, 0, -0.6}}, {"components", {capsule}}},
                  {{"id", "player"}, {"tag", "Player"}, {"position", {-5, 0, 0.6}}, {"components", {capsule}}}}}});
        t.frames(1);
        walkThrough(t, t.object("enemy"));
        EXPECT_EQ(t.object("thing").activeSelf(), c.before) << type << ": an enemy changes nothing";
        walkThrough(t, t.object("player"));
        EXPECT_EQ(t.object("thing").activeSelf(), c.after) << type;
    }
}

TEST(TriggerVolume, SetActiveOnTriggerEnterRemovesItselfAfterThePlayersEntry) {
    TestWorld t;
    t.load({{"objects",
             {{{"id", "thing"}, {"active", false}},
              {{"id", "switch"},
               {"components",
                {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}},
                 {{"type", "setActiveOnTriggerEnter"}, {"objectsToSet", {"#thing"}}, {"duration", 0.5}}}}},
              {{"id", "player"},
               {"tag", "Player"},
               {"position", {-5, 0, 0}},
               {"components", {{{"type", "CharacterCapsule"}}}}}}}});
    // Twenty strides bring the player from x = -5 to the centre of the volume. At 60 frames a
    // second the whole walk takes a third of a second, less than the 0.5 s duration, so the switch
    // must still exist. The 0.6 s that follow outlast it.
    walkThrough(t, t.object("player"), 20);
    EXPECT_NE(t.world.findById("switch"), nullptr);
    t.run(0.6f);
    EXPECT_EQ(t.world.findById("switch"), nullptr);
}

// The bedroom of the teleport fixture on day 3, with its bed and club door drawn apart and a
// visitor of the given tag that walks in on a capsule or on a kinematic body.
struct WalkInBedroom {
    WalkInBedroom() {
        EXPECT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/teleport"));
        EXPECT_TRUE(t.world.scenes().loadNow("Bedroom"));
        // The player and the camera have to survive the scene change a teleporter makes, as
        // walkThrough() goes on moving the player after it.
        t.object("player").dontDestroyOnLoad = true;
        t.object("camera").dontDestroyOnLoad = true;
        // A known starting day makes the bed's step to day 4 tell apart from the door, which
        // leaves it at 3.
        t.world.prefs().setInt("Day", 3);
        t.object("door").setPosition({0, 0, 20});
        t.frames(1);
    }

    // Places the visitor relative to `target`, so `target` has to be set before this call.
    GameObject& visitor(const std::string& id, bool onCapsule) {
        GameObject& o = t.object(id);
        o.setPosition(math::Vec3(-5, 0, 0) + t.object(target).position());
        // Every collider of the visitor enters on its own, so the capsule stands in for the
        // fixture's collider rather than joining it.
        if (onCapsule) {
            o.getComponent<Collider>()->setEnabled(false);
            o.addComponent<CharacterCapsule>();
        } else
            o.addComponent<PhysicsBody>().isKinematic = true;
        return o;
    }

    // Id of the object the visitor is placed in front of, read by visitor().
    std::string target = "bed";
    TestWorld t;
};

TEST(TriggerVolume, TeleportersCarryOffAPlayerWhoWalksInAndIgnoreEnemies) {
    struct Case {
        std::string teleporter;
        std::string visitor;
        bool onCapsule;
        std::string scene;
        int day;
    };
    // The bed leads to "City" and advances the day from 3 to 4, the door leads to "Clubbing" on
    // the same day. The enemy rows expect the scene and day the room started with.
    const std::vector<Case> cases{
        {"bed", "player", true, "City", 4},      {"bed", "player", false, "City", 4},
        {"door", "player", true, "Clubbing", 3}, {"door", "player", false, "Clubbing", 3},
        {"bed", "enemy", true, "Bedroom", 3},    {"door", "enemy", false, "Bedroom", 3},
    };
    for (const Case& c : cases) {
        const std::string what =
            c.visitor + (c.onCapsule ? " on a capsule" : " on a body") + " into the " + c.teleporter;
        WalkInBedroom room;
        room.target = c.teleporter;
        walkThrough(room.t, room.visitor(c.visitor, c.onCapsule));
        EXPECT_EQ(room.t.world.scenes().activeScene(), c.scene) << what;
        EXPECT_EQ(room.t.world.prefs().getInt("Day"), c.day) << what;
    }
}

} // namespace
} // namespace hari::test

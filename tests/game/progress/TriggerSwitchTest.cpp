/*
 * Checks the components that switch objects on or off when a collider tagged "Player" enters their
 * trigger volume. TriggerRoom loads a small scene, runs one frame and then calls the enter hooks
 * by hand through enter(), so a test decides exactly who enters and when. The outcome is read from
 * the objects' active flags, from the log, and from whether the switch still exists. Most cases
 * send the enemy in first: its entry has to leave everything as it was before the player's entry
 * is judged.
 */
#include "SwitchFixture.h"

#include "engine/physics/Collider.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using States = std::vector<bool>;

// A trigger volume "switch" holding `component`, a "Player" and an "Enemy" that can enter it,
// and the plain objects `objects`.
struct TriggerRoom {
    explicit TriggerRoom(const nlohmann::json& component, const std::vector<Authored>& objects = {}) {
        // The switch has to be the last object that switchScene returns, because its component
        // list is replaced through list.back(). That must happen before the visitors are appended,
        // as back() would then be a visitor.
        nlohmann::json scene = switchScene(objects, component);
        auto& list = scene["objects"];
        const nlohmann::json volume = {{"type", "BoxCollider"}, {"isTrigger", true}};
        list.back()["components"] = nlohmann::json::array({volume, component});
        list.push_back({{"id", "player"}, {"tag", "Player"}, {"components", {{{"type", "BoxCollider"}}}}});
        list.push_back({{"id", "enemy"}, {"tag", "Enemy"}, {"components", {{{"type", "BoxCollider"}}}}});
        t.load(scene);
        t.frames(1);
    }

    // Calls the trigger-enter hook of every component of the switch with `visitor`'s collider.
    void enter(const std::string& visitor) {
        // The visitor needs a Collider, since the pointer is dereferenced directly. Both visitors
        // get a BoxCollider in the constructor.
        Collider& other = *t.object(visitor).getComponent<Collider>();
        for (const auto& part : t.object("switch").components())
            part->onTriggerEnter(other);
    }

    // Turns true once the world no longer finds the id, which is how a completed self-destroy
    // shows.
    bool switchGone() const { return t.world.findById("switch") == nullptr; }

    TestWorld t;
};

TEST(TriggerSwitch, OnlyThePlayerSwitchesTheObject) {
    struct Case {
        std::string type;
        std::string field;
        bool authored;
    };
    // `authored` is the state the object starts in, and the expected state after the player's
    // entry is its opposite: SetActiveTrigger goes from false to true, SetNotActive from true to
    // false.
    for (const Case& c : {Case{"SetActiveTrigger", "muncul", false}, Case{"SetNotActive", "hilang", true}}) {
        TriggerRoom room({{"type", c.type}, {c.field, "#thing"}}, {{"thing", c.authored}});
        room.enter("enemy");
        EXPECT_EQ(room.t.object("thing").activeSelf(), c.authored) << c.type;
        room.enter("player");
        EXPECT_EQ(room.t.object("thing").activeSelf(), !c.authored) << c.type;
        // A component that toggled would pass the first entry and fail here, since the object
        // would return to its authored state.
        room.enter("player");
        EXPECT_EQ(room.t.object("thing").activeSelf(), !c.authored) << c.type << ": a second entry changes nothing";
    }
}

TEST(TriggerSwitch, AnUnsetObjectIsReportedOnEntry) {
    for (const auto& [type, field] : {std::pair{"SetActiveTrigger", "muncul"}, std::pair{"SetNotActive", "hilang"}}) {
        TriggerRoom room(nlohmann::json{{"type", type}});
        // The enemy's entry must log no error even though the field is missing, so the visitor's
        // tag has to be looked at before the field is reported.
        room.enter("enemy");
        EXPECT_EQ(loggedAt(log::Level::Error), 0) << type;
        room.enter("player");
        EXPECT_EQ(loggedExactly(log::Level::Error, std::string(type) + " on 'Switch': " + field + " is not set"), 1)
            << type;
    }
}

// Mixed states, so either target value changes something: switching to true changes only "b",
// switching to false changes "a" and "c".
const std::vector<Authored> listed{{"a", true}, {"b", false}, {"c", true}};

TEST(setActiveOnTriggerEnter, ThePlayerSwitchesEveryListedObjectToActive) {
    for (bool active : {false, true}) {
        TriggerRoom room({{"type", "setActiveOnTriggerEnter"},
                          {"objectsToSet", {"#a", "#b", "#c"}},
                          {"active", active},
                          {"selfDestroy", false}},
                         listed);
        room.enter("enemy");
        EXPECT_EQ(activeStates(room.t, idsOf(listed)), (States{true, false, true})) << "active " << active;
        room.enter("player");
        EXPECT_EQ(activeStates(room.t, idsOf(listed)), States(3, active)) << "active " << active;
        // Five seconds is well past the 1.5 s after which the volume removes itself by default.
        room.t.run(5.0f);
        EXPECT_FALSE(room.switchGone()) << "without selfDestroy the volume stays";
    }
}

TEST(setActiveOnTriggerEnter, DestroysItselfAfterTheFirstEntryAndSwitchesAgainOnEntriesBefore) {
    TriggerRoom room({{"type", "setActiveOnTriggerEnter"}, {"objectsToSet", {"#a", "#b"}}}, listed);
    room.enter("enemy");
    // Longer than the 1.5 s delay, so a countdown started by the enemy would have run out by now.
    room.t.run(2.0f);
    EXPECT_FALSE(room.switchGone()) << "an enemy does not start the destroy";
    room.enter("player");
    EXPECT_EQ(activeStates(room.t, {"a", "b"}), (States{true, true}));
    room.t.run(1.0f);
    room.t.object("b").setActive(false);
    room.enter("player");
    EXPECT_TRUE(room.t.object("b").activeSelf()) << "an entry before the destroy switches again";
    // The clock stands at 1.0 + 0.45 = 1.45 s after the first entry, just short of 1.5 s. The next
    // 0.1 s passes it, although the second entry was only 0.55 s ago, so a later entry does not
    // restart the countdown.
    room.t.run(0.45f);
    EXPECT_FALSE(room.switchGone());
    room.t.run(0.1f);
    EXPECT_TRUE(room.switchGone()) << "the destroy is due 1.5 s after the first entry";
}

TEST(setActiveOnTriggerEnter, StartsWithAnEmptyListAndReportsUnsetElements) {
    TriggerRoom empty({{"type", "setActiveOnTriggerEnter"}, {"duration", 0.5f}});
    empty.enter("player");
    empty.t.run(0.6f);
    EXPECT_TRUE(empty.switchGone());
    EXPECT_TRUE(log::entries().empty());

    // The empty element sits at index 1 between two references to the same object. The error must
    // name that index and appear once, and the repeated "b" must still end up active.
    TriggerRoom holes(
        {{"type", "setActiveOnTriggerEnter"}, {"objectsToSet", {"#b", nullptr, "#b"}}, {"selfDestroy", false}}, listed);
    holes.enter("player");
    EXPECT_TRUE(holes.t.object("b").activeSelf());
    EXPECT_EQ(loggedExactly(log::Level::Error, "setActiveOnTriggerEnter on 'Switch': objectsToSet[1] is not set"), 1);
}

} // namespace
} // namespace hari::test

/*
 * Starts an event object by collision, by key, at scene start and by direct call, then checks the
 * freeze, the swapped controls and the event's facing while its steps run. A test builds its
 * objects as JSON and hands them to start(), which loads them and runs one frame; it then moves a
 * body, presses a key or calls the activator, and runs more frames before it reads the outcome.
 * Outcomes come back through flag() and variable(), whose tables outlive a scene, so a test that
 * starts two scenes clears them in between.
 */
#include "game/events/EventSceneFixture.h"

#include "engine/physics/CharacterCapsule.h"
#include "engine/render/CameraProjection.h"
#include "engine/ui/Gui.h"
#include "game/events/PlayerActivateEvent.h"

namespace hari::test {
namespace {

using events::EventActivator;
using events::EventFreeze;
using json = nlohmann::json;

const json capsule = {{"type", "CharacterCapsule"}};

// The on-screen controls an event swaps while it freezes the player.
std::vector<json> controls() {
    // The controls begin as they should be outside a freeze: buttons on, skip and arrows off. A
    // freeze turns these three round, so a swap that is missing or not undone shows in activeSelf.
    return {{{"id", "buttons"}, {"tag", "Tombol"}},
            {{"id", "skip"}, {"tag", "Tombol2"}, {"active", false}},
            {{"id", "arrows"}, {"tag", "Moving"}, {"active", false}},
            {{"id", "music"}, {"tag", "Audiosource"}}};
}

// Walks `walker` along +x until the event runs or `frames` pass.
void walkIn(TestWorld& t, GameObject& walker, EventActivator& event, int frames = 40) {
    // The condition is tested before each move, so the walker stops where the event began. The
    // default 40 frames ask for at most 40 * 0.25 = 10 units, from x = -4 to 6, right across the
    // trigger.
    for (int i = 0; i < frames && !event.eventRunning; ++i) {
        walker.getComponent<CharacterCapsule>()->move({0.25f, 0, 0});
        t.frames(1);
    }
}

class EventActivatorStart : public EventScene {};

// The enemy walks first, because a running event would leave nothing to prove about it. The
// player's walk then ends inside the half-second Wait, which leaves the frozen state open to
// inspection.
TEST_F(EventActivatorStart, TriggerEnterStartsForThePlayerOnlyAndSwapsTheControlsWhileFrozen) {
    std::vector<json> objects = controls();
    // The lanes at z = -0.6 and 0.6 keep the two walkers apart, yet both cross the box, which
    // reaches from -1 to 1.
    objects.push_back({{"id", "enemy"}, {"tag", "Enemy"}, {"position", {-4, 0, -0.6}}, {"components", {capsule}}});
    objects.push_back({{"id", "player"}, {"tag", "Player"}, {"position", {-4, 0, 0.6}}, {"components", {capsule}}});
    // The last step puts the player at x = -6, outside the box, so it does not stand in the
    // trigger when the freeze ends and it is shown again.
    json event =
        eventObject({step("Wait", {{"floatVar", 0.5}}),
                     step("SetObjectLocation", {{"target", "#player"}, {"vector3Var", {-6, 0, 0}}})},
                    {{"startCondition", "TriggerEnter"}, {"freezePlayerDuringEvent", true}, {"lookAtPlayer", true}});
    event["components"].insert(event["components"].begin(),
                               json{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}});
    objects.push_back(event);
    start(objects);
    EXPECT_EQ(activator().tombol.get(), &t.object("buttons"));
    EXPECT_EQ(activator().audios.get(), &t.object("music"));

    walkIn(t, t.object("enemy"), activator());
    EXPECT_FALSE(activator().eventRunning) << "an enemy does not start it";

    walkIn(t, t.object("player"), activator());
    ASSERT_TRUE(activator().eventRunning);
    EXPECT_TRUE(EventFreeze::of(t.world).active());
    EXPECT_FALSE(t.object("player").activeSelf()) << "the turn found the player, so the freeze hides it";
    EXPECT_FALSE(t.object("buttons").activeSelf());
    EXPECT_TRUE(t.object("skip").activeSelf());
    EXPECT_TRUE(t.object("arrows").activeSelf());

    t.run(0.6f);
    EXPECT_FALSE(activator().eventRunning);
    EXPECT_FALSE(EventFreeze::of(t.world).active());
    EXPECT_TRUE(t.object("player").activeSelf());
    EXPECT_TRUE(t.object("buttons").activeSelf());
    EXPECT_FALSE(t.object("skip").activeSelf());
    EXPECT_FALSE(t.object("arrows").activeSelf());
}

// The box's top is at y = -0.5 + 0.5 = 0 and the ball's lowest point at 1 - 0.25 = 0.75, a fall of
// about 0.4 seconds under ordinary gravity, within the second that runs. The flag is read, not
// eventRunning, because a single instant step is over at once.
TEST_F(EventActivatorStart, CollideStartsOnAnyCollision) {
    json event =
        eventObject({step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}})}, {{"startCondition", "Collide"}});
    event["components"].insert(event["components"].begin(), json{{"type", "BoxCollider"}, {"size", {4, 1, 4}}});
    event["position"] = {0, -0.5, 0};
    start({event,
           {{"id", "ball"},
            {"tag", "Untagged"},
            {"position", {0, 1, 0}},
            {"components", {{{"type", "SphereCollider"}, {"radius", 0.25}}, {{"type", "PhysicsBody"}}}}}});
    EXPECT_NE(t.object("event").tag, "TriggerEvent") << "only key-triggered events are tagged";
    t.run(1.0f);
    EXPECT_TRUE(flag(1));
}

// An automatic start runs the same steps and holds the same freeze but leaves eventRunning false,
// so code that needs to know whether such an event is busy cannot ask that field.
TEST_F(EventActivatorStart, AutoStartRunsAtStartWithoutMarkingTheEventRunning) {
    std::vector<json> objects = controls();
    objects.push_back(
        eventObject({step("Wait", {{"floatVar", 0.2}}), step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}})},
                    {{"startCondition", "AutoStart"}, {"freezePlayerDuringEvent", true}}));
    start(objects);
    EXPECT_FALSE(activator().eventRunning);
    EXPECT_TRUE(EventFreeze::of(t.world).active());
    EXPECT_FALSE(t.object("buttons").activeSelf());
    t.run(0.3f);
    EXPECT_TRUE(flag(1));
    EXPECT_FALSE(EventFreeze::of(t.world).active());
    EXPECT_TRUE(t.object("buttons").activeSelf());
}

// The waits of 0.3 and 0.8 seconds put the first check, at 0.5, between the two ends. Had the
// first event simply cleared the freeze, the buttons would already be back there.
TEST_F(EventActivatorStart, OverlappingFrozenEventsHoldTheControlsUntilTheLastEnds) {
    std::vector<json> objects = controls();
    const json frozen = {{"freezePlayerDuringEvent", true}};
    objects.push_back(eventObject(
        {step("Wait", {{"floatVar", 0.3}}), step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}})}, frozen));
    json second = eventObject(
        {step("Wait", {{"floatVar", 0.8}}), step("ControlBoolean", {{"intVar", 2}, {"boolVar", true}})}, frozen);
    // eventObject() names every object "event", so the second needs an id of its own to be found.
    second["id"] = "second";
    objects.push_back(second);
    start(objects);
    activator().ActivateEvent();
    activator("second").ActivateEvent();
    t.run(0.5f);
    ASSERT_TRUE(flag(1)) << "the first event is over";
    EXPECT_TRUE(EventFreeze::of(t.world).active()) << "the second still holds the freeze";
    EXPECT_FALSE(t.object("buttons").activeSelf());
    EXPECT_TRUE(t.object("skip").activeSelf());
    t.run(0.5f);
    ASSERT_TRUE(flag(2));
    EXPECT_FALSE(EventFreeze::of(t.world).active());
    EXPECT_TRUE(t.object("buttons").activeSelf());
    EXPECT_FALSE(t.object("skip").activeSelf());
}

// The second ActivateEvent() is ignored and the list stays at step 0. ActivateEventId(2) cuts the
// three-second Wait short, passes over step 1 and ends the event, all before another frame runs.
TEST_F(EventActivatorStart, ActivateEventIdStartsAtTheStepGivenEvenWhileRunning) {
    start({eventObject({step("Wait", {{"floatVar", 3}}), step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}}),
                        step("ControlBoolean", {{"intVar", 2}, {"boolVar", true}})})});
    activator().ActivateEvent();
    activator().ActivateEvent();
    EXPECT_EQ(activator().runEvent, 0);
    activator().ActivateEventId(2);
    EXPECT_FALSE(flag(1));
    EXPECT_TRUE(flag(2));
    EXPECT_FALSE(activator().eventRunning);
}

// The hold is taken by the test, not by the event, so an event that released without having held
// would lift it.
TEST_F(EventActivatorStart, AnEventWithoutTheFreezeLeavesTheFlagAsItWas) {
    start({eventObject({step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}})})});
    EventFreeze::of(t.world).hold();
    activator().ActivateEvent();
    EXPECT_TRUE(flag(1));
    EXPECT_TRUE(EventFreeze::of(t.world).active());
}

TEST_F(EventActivatorStart, LookAtPlayerTurnsTowardThePlayerForOneSecond) {
    for (const bool lockY : {false, true}) {
        SCOPED_TRACE(lockY ? "level" : "free");
        resetEventGlobals();
        start({{{"id", "player"}, {"tag", "Player"}, {"position", {5, 5, 0}}},
               eventObject({step("Wait", {{"floatVar", 3}})}, {{"lookAtPlayer", true}, {"lockYAngle", lockY}})});
        activator().ActivateEvent();
        EXPECT_EQ(activator().mainPlayer.get(), &t.object("player"));
        t.run(0.9f);
        const math::Vec3 f = t.object("event").forward();
        // The player is at (5, 5, 0) from an event at the origin: the free turn ends on (0.71,
        // 0.71, 0), and the level one drops the height and ends on (1, 0, 0).
        const math::Vec3 wanted = glm::normalize(lockY ? math::Vec3(1, 0, 0) : math::Vec3(1, 1, 0));
        EXPECT_LT(glm::length(f - wanted), 1e-2f);
        // This brings the turn to 1.1 seconds, past its end, before the player jumps to the other
        // side. The Wait of three seconds is still running, so it is the turn that has ended and
        // not the event.
        t.run(0.2f);
        t.object("player").setPosition({-5, 0, 0});
        t.run(0.5f);
        EXPECT_LT(glm::length(t.object("event").forward() - wanted), 1e-2f) << "the turn ends after a second";
    }
}

// A player with PlayerActivateEvent at the origin facing +z, and a key-triggered event a
// metre ahead that counts its starts and then waits a second.
class EventKeyTrigger : public EventScene {
protected:
    void SetUp() override {
        EventScene::SetUp();
        t.world.input.loadBindings(json{{"buttons", {{"e", {"e"}}}}}, "test bindings");
        json event = eventObject({step("ControlVariable", {{"intVar", 1}, {"intVar2", 1}, {"math", "Plus"}}),
                                  step("Wait", {{"floatVar", 1}})},
                                 {{"startCondition", "KeyTrigger"}, {"freezePlayerDuringEvent", true}});
        event["position"] = {0, 0, 1};
        event["components"].insert(event["components"].begin(), json{{"type", "BoxCollider"}, {"size", {0.5, 2, 0.5}}});
        start({{{"id", "player"}, {"tag", "Player"}, {"components", {{{"type", "PlayerActivateEvent"}}}}}, event});
    }

    // One frame with the key down and one with it up make each call a fresh press. A call
    // therefore also costs two frames of game time.
    void pressKey() {
        t.world.input.press("e");
        t.frames(1);
        t.world.input.release("e");
        t.frames(1);
    }

    // A prompt with the right text in another place counts as not shown. The fixed rectangle
    // applies here because this scene has no camera; EventPrompt has one and expects the prompt
    // over the event.
    bool promptShown() {
        for (const GuiItem& item : t.world.gui.items())
            if (item.text == "[e] Check")
                return item.rect == ScreenRect{590, 655, 100, 50};
        return false;
    }
};

TEST_F(EventKeyTrigger, TheKeyStartsTheEventInFrontOnceWhileItRuns) {
    EXPECT_EQ(t.object("event").tag, "TriggerEvent");
    pressKey();
    EXPECT_EQ(variable(1), 1);
    EXPECT_TRUE(activator().eventRunning);
    // The freeze is lifted for a moment, so the prompt reads the key.
    EventFreeze::of(t.world).release();
    pressKey();
    // Holds and releases must balance: the event gives back its own hold when it ends, so the one
    // lifted above is restored first.
    EventFreeze::of(t.world).hold();
    EXPECT_EQ(variable(1), 1) << "a running event does not start again";
    t.run(1.0f);
    EXPECT_FALSE(activator().eventRunning);
    pressKey();
    EXPECT_EQ(variable(1), 2);
}

TEST_F(EventKeyTrigger, ThePromptShowsInReachAndHidesWhileFrozen) {
    EXPECT_TRUE(promptShown());
    pressKey();
    EXPECT_TRUE(EventFreeze::of(t.world).active());
    EXPECT_FALSE(promptShown());
    t.run(1.1f);
    EXPECT_FALSE(EventFreeze::of(t.world).active());
    EXPECT_TRUE(promptShown()) << "it comes back without a new hit";
    // Half a turn makes the player face -z, with the event a metre behind. The count then stays at
    // the 1 left by the first press.
    t.object("player").setEulerAngles({0, 180, 0});
    t.frames(1);
    EXPECT_FALSE(promptShown()) << "nothing in front";
    pressKey();
    EXPECT_EQ(variable(1), 1);
}

// The scene has already started as key-triggered when the field changes, so startCondition is
// evidently read at the moment of the press. ActivateTrigger() applies the same test when called
// directly.
TEST_F(EventKeyTrigger, OnlyKeyTriggeredEventsStartByTheKey) {
    activator().startCondition = events::StartConditions::None;
    pressKey();
    EXPECT_EQ(variable(1), 0);
    activator().ActivateTrigger();
    EXPECT_EQ(variable(1), 0);
}

} // namespace
} // namespace hari::test

namespace hari::test {
namespace {

// A player at the origin facing +z, a camera behind and above it, and a key-triggered event
// ahead that sets flag 1.
class EventPrompt : public EventScene {
protected:
    void SetUp() override {
        EventScene::SetUp();
        t.world.input.loadBindings(json{{"buttons", {{"e", {"e"}}}}}, "test bindings");
    }

    // Each call loads a whole new scene, so a test may call it twice. The event has neither a Wait
    // nor a freeze, so it is over within its own call and never hides the prompt.
    void startWith(math::Vec3 eventAt, std::vector<json> more = {}) {
        json event = eventObject({step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}})},
                                 {{"startCondition", "KeyTrigger"}});
        event["position"] = {eventAt.x, eventAt.y, eventAt.z};
        event["components"].insert(event["components"].begin(), json{{"type", "BoxCollider"}, {"size", {0.5, 2, 0.5}}});
        more.push_back({{"id", "player"}, {"tag", "Player"}, {"components", {{{"type", "PlayerActivateEvent"}}}}});
        more.push_back(
            {{"id", "camera"}, {"position", {0, 1, -3}}, {"components", {{{"type", "Camera"}, {"main", true}}}}});
        more.push_back(event);
        start(more);
    }

    // The pointer leads into the list the GUI holds, so it is fetched again after frames have run.
    // It is null while no prompt is drawn.
    const GuiItem* prompt() {
        for (const GuiItem& item : t.world.gui.items())
            if (item.text == "[e] Check")
                return &item;
        return nullptr;
    }
    // Where the prompt's lower middle should stand: half a metre above the event's centre.
    math::Vec2 over(const std::string& id) {
        const auto at = worldToScreen(*t.world.mainCamera(), t.object(id).position() + math::Vec3(0, 0.5f, 0),
                                      t.world.gui.screenWidth, t.world.gui.screenHeight);
        // A point that cannot be projected fails the test here, and the zero below keeps the
        // helper from reading an empty result.
        EXPECT_TRUE(at);
        return at ? *at : math::Vec2(0);
    }
    void pressKey() {
        t.world.input.press("e");
        t.frames(1);
        t.world.input.release("e");
        t.frames(1);
    }
};

TEST_F(EventPrompt, ThePromptStandsOverTheEventAndFollowsIt) {
    startWith({0, 0, 1});
    ASSERT_NE(prompt(), nullptr);
    // The rectangle is 100 by 50, so half the width and the full height lead from its corner to
    // the lower middle.
    const auto lowerMiddle = [&] { return math::Vec2(prompt()->rect.x + 50, prompt()->rect.y + 50); };
    EXPECT_LT(glm::length(lowerMiddle() - over("event")), 0.01f);
    EXPECT_NE(prompt()->rect, (ScreenRect{590, 655, 100, 50})) << "not the fixed spot at the bottom";
    t.object("event").setPosition({0.2f, 0.3f, 1});
    t.frames(1);
    ASSERT_NE(prompt(), nullptr);
    EXPECT_LT(glm::length(lowerMiddle() - over("event")), 0.01f);
    // The fixed spot has its middle at 590 + 50 = 640, so a value above 645 is a clear shift to
    // the right.
    EXPECT_GT(lowerMiddle().x, 645.0f) << "it moved right with the event";
}

// The event's box spans x = 0.35 to 0.85, so a ray straight ahead from the origin misses it. The
// wall spans 0.3 to 0.7 at z = 0.6 and misses that ray too, but the line to the event's centre
// crosses z = 0.6 at x = 0.36, inside the wall.
TEST_F(EventPrompt, AnEventBesideTheRayCountsUnlessAWallStandsBetween) {
    startWith({0.6f, 0, 1});
    EXPECT_NE(prompt(), nullptr) << "a hand's width beside the ray";
    pressKey();
    EXPECT_TRUE(flag(1));

    // Flag 1 is still set from the first half and would spoil the last check.
    resetEventGlobals();
    const json wall = {{"id", "wall"},
                       {"position", {0.5, 0, 0.6}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {0.4, 2, 0.1}}}}}};
    startWith({0.6f, 0, 1}, {wall});
    EXPECT_EQ(prompt(), nullptr);
    pressKey();
    EXPECT_FALSE(flag(1));
}

} // namespace
} // namespace hari::test

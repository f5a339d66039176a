/*
 * Runs the step kinds one after another through an activator and checks both what a step does to
 * the world and how the list goes on after it. Most tests put the step in question first and a
 * ControlBoolean behind it, so a flag tells whether the list moved on. Effects of instant steps
 * can be read once ActivateEvent() returns or a frame later, while waiting steps need time to be
 * run between checks. The flag and variable tables are static and the loops reuse one world, so
 * each round clears the tables before it starts its scene.
 */
#include "game/events/EventSceneFixture.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/FadeImage.h"
#include "game/events/MoveImage.h"
#include "game/events/MovingLookingEvent.h"
#include "game/events/ShakeScreen.h"

#include <functional>

namespace hari::test {
namespace {

using events::EventSetting;
using json = nlohmann::json;

// The index must lie inside the table, where 998 is accepted and 999 refused, and must differ from
// the flags the rows set themselves, such as 5, 6 and 998. Otherwise a row could set it without
// the list having moved on.
constexpr int doneFlag = 900;

// Copies are looked up by name because a test knows no id for them; they carry the source's name
// with "(Clone)" added.
int countNamed(World& world, const std::string& name) {
    int n = 0;
    for (const auto& o : world.objects())
        n += o->name == name ? 1 : 0;
    return n;
}

// Later matches overwrite earlier ones, so the last in the world's order wins, and null comes back
// when there is none. The world keeps ownership. Callers first assert that exactly one copy
// exists, which makes the result unique and not null.
GameObject* lastNamed(World& world, const std::string& name) {
    GameObject* found = nullptr;
    for (const auto& o : world.objects())
        if (o->name == name)
            found = o.get();
    return found;
}

// Compares by distance, so small rounding from turns and moves passes while a miss of a thousandth
// of a unit or more fails.
bool near(const math::Vec3& a, const math::Vec3& b) { return glm::length(a - b) < 1e-3f; }

// One instant step kind: the scene around it, the step, and what it leaves behind once the
// event has run through (checked in the frame after it started).
struct InstantCase {
    std::string name;
    // May be empty, in which case the event object is alone in the scene.
    std::vector<json> objects;
    json step;
    // Takes the world as an argument because the table is built before any of its scenes is
    // loaded; objects must be looked up at the time of the check.
    std::function<void(TestWorld&)> check;
};

class EventSettingKinds : public EventScene {};

// Each row gets its own scene in the same world, and the shared loop below checks the list while
// the row's own function checks the effect. A kind that needs time before the list may go on does
// not belong in this table, since the flag behind it is read with no frame in between.
TEST_F(EventSettingKinds, EveryInstantKindActsAndTheListRunsToItsEndInOneCall) {
    const json thing = {{"id", "thing"}, {"name", "Thing"}, {"position", {1, 2, 3}}};
    // Same id as the visible one, so a row uses one or the other, never both. Being inactive at
    // the start gives EnableObject something to change.
    const json hidden = {{"id", "thing"}, {"name", "Thing"}, {"active", false}};
    const json player = {
        {"id", "player"}, {"name", "Hero"}, {"tag", "Player"}, {"position", {4, 0, 4}}, {"rotation", {0, 90, 0}}};
    const json marker = {{"id", "marker"}, {"position", {-2, 1, 5}}, {"rotation", {0, 45, 0}}};
    const json canvas = {{"id", "canvas"}, {"components", {{{"type", "Canvas"}}}}};
    // Starts hidden, so the MoveImage row can tell that the step itself shows the picture.
    const json picture = {
        {"id", "picture"}, {"parent", "canvas"}, {"active", false}, {"components", {{{"type", "Image"}}}}};
    const std::vector<InstantCase> cases{
        {"EnableObject",
         {hidden},
         step("EnableObject", {{"target", "#thing"}}),
         [](TestWorld& t) { EXPECT_TRUE(t.object("thing").activeSelf()); }},
        {"DisableObject",
         {thing},
         step("DisableObject", {{"target", "#thing"}}),
         [](TestWorld& t) { EXPECT_FALSE(t.object("thing").activeSelf()); }},
        {"DisableObject on the player",
         {player},
         step("DisableObject", {{"targetIsPlayer", true}}),
         [](TestWorld& t) { EXPECT_FALSE(t.object("player").activeSelf()); }},
        {"DeleteObject",
         {thing},
         step("DeleteObject", {{"target", "#thing"}}),
         [](TestWorld& t) { EXPECT_EQ(t.world.findById("thing"), nullptr); }},
        {"SetObjectLocation",
         {thing},
         step("SetObjectLocation", {{"target", "#thing"}, {"vector3Var", {7, 8, 9}}}),
         [](TestWorld& t) {
             EXPECT_TRUE(near(t.object("thing").localPosition, {7, 8, 9}));
         }},
        {"SetObjectLocation on the player without a target",
         {player},
         step("SetObjectLocation", {{"targetIsPlayer", true}, {"vector3Var", {1, 1, 1}}}),
         [](TestWorld& t) {
             EXPECT_TRUE(near(t.object("player").position(), {1, 1, 1}));
         }},
        {"SetObjectRotation copies the angles of target2 into the step",
         {thing, marker},
         step("SetObjectRotation", {{"target", "#thing"}, {"target2", "#marker"}, {"vector3Var", {0, 10, 0}}}),
         [](TestWorld& t) {
             // The step's own vector3Var asks for 10 degrees and the marker has 45; the marker
             // wins.
             EXPECT_NEAR(t.object("thing").eulerAngles().y, 45.0f, 1e-3f);
             // The step component itself is overwritten, not just the target, so the 45 stays in
             // its field after the run. The first EventSetting on the object is the tested step,
             // because the activator is another type.
             EXPECT_NEAR(t.object("event").getComponents<EventSetting>()[0]->vector3Var.y, 45.0f, 1e-3f);
         }},
        {"SetObjectAtObjectPosition",
         {thing, marker},
         step("SetObjectAtObjectPosition", {{"target", "#thing"}, {"target2", "#marker"}}),
         [](TestWorld& t) {
             // Position and angles are both taken over, unlike SetObjectLocation, which is given a
             // point only.
             EXPECT_TRUE(near(t.object("thing").position(), {-2, 1, 5}));
             EXPECT_NEAR(t.object("thing").eulerAngles().y, 45.0f, 1e-3f);
         }},
        {"ControlBoolean",
         {},
         step("ControlBoolean", {{"intVar", 998}, {"boolVar", true}}),
         [](TestWorld&) { EXPECT_TRUE(EventSetting::globalBoolean[998]); }},
        {"SpawnPrefab at a point with angles, messaging the copy",
         {probeObject(5, "proto")},
         step("SpawnPrefab", {{"objectVar", "#proto"},
                              {"vector3Var", {3, 0, 3}},
                              {"vector3Var2", {0, 30, 0}},
                              {"msgString", "ActivateEvent"}}),
         [](TestWorld& t) {
             // The prototype is a full event that sets flag 5. The message "ActivateEvent" starts
             // the copy, so the flag shows both that the copy is complete and that it was reached.
             ASSERT_EQ(countNamed(t.world, "Probe(Clone)"), 1);
             GameObject* copy = lastNamed(t.world, "Probe(Clone)");
             EXPECT_TRUE(near(copy->position(), {3, 0, 3}));
             EXPECT_NEAR(copy->eulerAngles().y, 30.0f, 1e-3f);
             EXPECT_TRUE(EventSetting::globalBoolean[5]) << "the copy gets the message";
         }},
        {"SpawnPrefabAtObject at the target",
         {probeObject(5, "proto"), marker},
         step("SpawnPrefabAtObject", {{"objectVar", "#proto"}, {"target", "#marker"}}),
         [](TestWorld& t) {
             ASSERT_EQ(countNamed(t.world, "Probe(Clone)"), 1);
             EXPECT_TRUE(near(lastNamed(t.world, "Probe(Clone)")->position(), {-2, 1, 5}));
             EXPECT_FALSE(EventSetting::globalBoolean[5]) << "no message named";
         }},
        {"SpawnPrefabAtObject at the player",
         {probeObject(5, "proto"), player},
         step("SpawnPrefabAtObject", {{"objectVar", "#proto"}, {"targetIsPlayer", true}}),
         [](TestWorld& t) {
             ASSERT_EQ(countNamed(t.world, "Probe(Clone)"), 1);
             // The copy takes the player's place (4, 0, 4) and also its heading of 90 degrees.
             EXPECT_TRUE(near(lastNamed(t.world, "Probe(Clone)")->position(), {4, 0, 4}));
             EXPECT_NEAR(lastNamed(t.world, "Probe(Clone)")->eulerAngles().y, 90.0f, 1e-3f);
         }},
        {"SendMessage to the target",
         {probeObject(6)},
         step("SendMessage", {{"target", "#probe"}, {"msgString", "ActivateEvent"}}),
         [](TestWorld&) { EXPECT_TRUE(EventSetting::globalBoolean[6]); }},
        {"SendMessage without a target goes to the event itself",
         {},
         step("SendMessage", {{"msgString", "FreezePlayer"}}),
         [](TestWorld& w) { EXPECT_TRUE(events::EventFreeze::of(w.world).active()); }},
        {"AmbientEditor",
         {},
         step("AmbientEditor", {{"colorVar", {0.1, 0.2, 0.3, 1}}, {"floatVar", 0.05}, {"matVar", "NightSky"}}),
         [](TestWorld& t) {
             // The three colour parts differ, 0.1, 0.2 and 0.3, so reading the middle one would
             // reveal a mixed-up order.
             EXPECT_FLOAT_EQ(t.world.render.fog.color[1], 0.2f);
             EXPECT_FLOAT_EQ(t.world.render.fog.density, 0.05f);
             EXPECT_EQ(t.world.render.sky.name, "NightSky");
         }},
        {"LightEditor",
         {{{"id", "lamp"}, {"components", {{{"type", "Light"}}}}}},
         step("LightEditor", {{"lightVar", "#lamp"},
                              {"colorVar", {1, 0, 0, 1}},
                              {"lightIntesity", 2},
                              {"floatVar2", 0.3},
                              {"floatVar3", 0.4}}),
         [](TestWorld& t) {
             const Light& light = *t.object("lamp").getComponent<Light>();
             EXPECT_FLOAT_EQ(light.color[1], 0.0f);
             EXPECT_FLOAT_EQ(light.intensity, 2.0f);
             EXPECT_FLOAT_EQ(light.bounceIntensity, 0.3f);
             EXPECT_FLOAT_EQ(light.shadowStrength, 0.4f);
         }},
        {"SetTimeScale",
         {},
         step("SetTimeScale", {{"floatVar3", 0.25}}),
         [](TestWorld& t) { EXPECT_FLOAT_EQ(t.world.time.timeScale, 0.25f); }},
        {"PlayBGM adds a looping source",
         {thing},
         step("PlayBGM", {{"target", "#thing"}, {"audiClip", "Theme"}, {"boolVar2", true}}),
         [](TestWorld& t) {
             // The object has no source in its scene, so the one found here was added by the step.
             // The next row relies on the same.
             const auto* source = t.object("thing").getComponent<AudioSource>();
             ASSERT_NE(source, nullptr);
             EXPECT_EQ(source->clip.name, "Theme");
             EXPECT_TRUE(source->loop);
         }},
        {"PlayOneShotAudio adds a source",
         {thing},
         step("PlayOneShotAudio", {{"target", "#thing"}, {"audiClip", "Theme"}}),
         [](TestWorld& t) { EXPECT_NE(t.object("thing").getComponent<AudioSource>(), nullptr); }},
        {"PlayMecanimAnimation plays a state",
         {{{"id", "thing"},
           {"components",
            {{{"type", "Animator"},
              {"states", json::array({{{"name", "Idle"}}, {{"name", "Wave"}}})},
              {"defaultState", "Idle"}}}}}},
         step("PlayMecanimAnimation", {{"target", "#thing"}, {"animName", "Wave"}}),
         [](TestWorld& t) { EXPECT_EQ(t.object("thing").getComponent<Animator>()->currentState(), "Wave"); }},
        {"LookAtTarget turns at once, level with boolVar2",
         {thing, marker},
         step("LookAtTarget", {{"target", "#thing"}, {"target2", "#marker"}, {"boolVar2", true}}),
         [](TestWorld& t) {
             // From (1, 2, 3) to (-2, 1, 5) the difference is (-3, -1, 2). The level turn drops
             // the height, which leaves (-3, 0, 2) to be normalised.
             const math::Vec3 f = t.object("thing").forward();
             EXPECT_NEAR(f.y, 0.0f, 1e-4f);
             EXPECT_TRUE(near(f, glm::normalize(math::Vec3(-3, 0, 2))));
         }},
        {"LookAtTarget smoothly hands the turn to the mover",
         {thing, marker},
         step("LookAtTarget", {{"target", "#thing"}, {"target2", "#marker"}, {"boolVar", true}, {"floatVar", 3}}),
         [](TestWorld& t) {
             // The smooth form only adds and sets up a mover on the target. The list has already
             // gone on by now, while the turn itself is left to later frames.
             const auto* mover = t.object("thing").getComponent<events::MovingLookingEvent>();
             ASSERT_NE(mover, nullptr);
             EXPECT_TRUE(mover->onLooking);
             EXPECT_EQ(mover->lookAtObject.get(), &t.object("marker"));
             EXPECT_FLOAT_EQ(mover->lookSpeed, 3.0f);
         }},
        {"StopMovingAndLooking stops only what it names",
         {{{"id", "thing"},
           {"components",
            {{{"type", "MovingLookingEvent"}, {"onMoving", true}, {"onLooking", true}, {"lookAtObject", "#thing"}}}}}},
         step("StopMovingAndLooking", {{"target", "#thing"}, {"boolVar", true}}),
         [](TestWorld& t) {
             // Both motions are on in the scene and the step sets boolVar alone, which stands for
             // the move, so the look must survive.
             const auto* mover = t.object("thing").getComponent<events::MovingLookingEvent>();
             EXPECT_FALSE(mover->onMoving);
             EXPECT_TRUE(mover->onLooking);
         }},
        {"FadeImage",
         {canvas, picture},
         step("FadeImage",
              {{"imageVar", "#picture"}, {"colorVar", {1, 1, 1, 0}}, {"colorVar2", {0, 0, 0, 1}}, {"floatVar3", 2}}),
         [](TestWorld& t) {
             const auto* fade = t.object("picture").getComponent<events::FadeImage>();
             ASSERT_NE(fade, nullptr);
             // The fade is still under way a frame after the step, although the event has ended:
             // the list does not wait for it.
             EXPECT_TRUE(fade->fading);
             EXPECT_FLOAT_EQ(fade->lerpSpeed, 2.0f);
             EXPECT_FLOAT_EQ(fade->endColor[3], 1.0f);
         }},
        {"MoveImage shows the image and sets only the moves asked for",
         {canvas, picture},
         step("MoveImage", {{"imageVar", "#picture"}, {"vector3Var", {10, 20, 0}}, {"floatVar4", 80}}),
         [](TestWorld& t) {
             EXPECT_TRUE(t.object("picture").activeSelf());
             const auto* move = t.object("picture").getComponent<events::MoveImage>();
             ASSERT_NE(move, nullptr);
             EXPECT_TRUE(move->onMoving);
             // The step gives a position but no scale, and a scaling switched on regardless would
             // work towards a size nobody asked for.
             EXPECT_FALSE(move->onScaling);
             EXPECT_FLOAT_EQ(move->speed, 80.0f);
         }},
        {"ScreenShake shakes the main camera",
         {{{"id", "camera"}, {"components", {{{"type", "Camera"}, {"main", true}}}}}},
         step("ScreenShake", {{"floatVar", 0.5}, {"floatVar2", 1}}),
         [](TestWorld& t) {
             const auto* shake = t.object("camera").getComponent<events::ShakeScreen>();
             ASSERT_NE(shake, nullptr);
             EXPECT_TRUE(shake->onShaking);
         }},
    };
    for (const InstantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before has set doneFlag, so without this the check for it would pass even if the
        // list had stopped.
        resetEventGlobals();
        // The world is shared by the rows, and the SetTimeScale row sets 0.25 on it, which must
        // not slow the rows after it.
        t.world.time.timeScale = 1.0f;
        // Registered before the scene starts so that the names in matVar and audiClip can be
        // found. Every row does this, though just a few use them.
        t.world.assets.add(AssetKind::Sky, "NightSky");
        t.world.assets.add(AssetKind::Sound, "Theme");
        std::vector<json> objects = c.objects;
        objects.push_back(eventObject({c.step, step("ControlBoolean", {{"intVar", doneFlag}, {"boolVar", true}})}));
        start(objects);
        activator().ActivateEvent();
        // No frame has run since ActivateEvent(), so the flag can only come from that very call.
        EXPECT_TRUE(flag(doneFlag)) << "the step after it ran in the same call";
        EXPECT_FALSE(activator().eventRunning);
        // The position in the list goes back to 0 at the end, which leaves the event ready to
        // start again from its first step.
        EXPECT_EQ(activator().runEvent, 0);
        // Some effects need a frame to show: a deleted object, for one, stays findable until the
        // next frame has run.
        t.frames(1);
        c.check(t);
    }
}

// A step that lacks an object gives up alone: it logs a line and the list carries on with the next
// one. This differs from a bad index, which ends the whole event.
TEST_F(EventSettingKinds, MissingObjectsAreLoggedAndTheStepIsSkipped) {
    // Where "#event" is given as a target or prefab, it merely fills that field with an object
    // that exists, so the complaint must be about the other thing the step needs.
    const std::vector<std::pair<json, std::string>> cases{
        {step("EnableObject"), "You didn't assign Target yet"},
        {step("DeleteObject", {{"targetIsPlayer", true}}), "No Player in the scene"},
        {step("MoveObject"), "You didn't assign Target yet"},
        {step("MoveObjectTowards", {{"target", "#event"}}), "You didn't assign Destination Object at Target yet"},
        {step("SpawnPrefab"), "You didn't assign Prefab yet"},
        {step("SpawnPrefabAtObject", {{"objectVar", "#event"}}), "You didn't assign Spawn at Target yet"},
        {step("SpawnPrefabAtObject", {{"objectVar", "#event"}, {"targetIsPlayer", true}}), "No Player in the scene"},
        {step("SetObjectAtObjectPosition", {{"target", "#event"}}), "You didn't assign Target yet"},
        {step("LookAtTarget", {{"target", "#event"}}), "You didn't assign Look At Object at Target yet"},
        {step("LookAtTarget", {{"target", "#event"}, {"boolVar3", true}}), "No Player in the scene"},
        {step("PlayLegacyAnimation", {{"target", "#event"}}), "Target not have Animation Component"},
        {step("PlayMecanimAnimation", {{"target", "#event"}}), "Target not have Animator Component"},
        {step("PlayBGM"), "No Audio Source"},
        {step("PlayOneShotAudio"), "No Audio Source"},
        {step("LightEditor"), "No Light Source"},
        {step("FadeImage"), "You didn't assign Image"},
        {step("MoveImage"), "You didn't assign Image source yet"},
        {step("Dialogue", {{"message", "Hello"}}), "has no text to show its line in"},
    };
    for (const auto& [missing, line] : cases) {
        SCOPED_TRACE(missing.dump());
        resetEventGlobals();
        start({eventObject({missing, step("ControlBoolean", {{"intVar", doneFlag}, {"boolVar", true}})})});
        activator().ActivateEvent();
        // Either level is accepted, because the table lists the texts but not how severe each is.
        EXPECT_TRUE(logged(log::Level::Info, line) || logged(log::Level::Error, line));
        EXPECT_TRUE(flag(doneFlag));
        // Several rows expect the same text, for example "You didn't assign Target yet", so a line
        // left over from one row would satisfy the next.
        log::clear();
    }
}

TEST_F(EventSettingKinds, ControlVariableAppliesItsOperation) {
    struct Case {
        std::string math;
        int before;
        int operand;
        int after;
    };
    // The edge rows fix the integer rules: -7 / 2 gives -3, cut towards zero and not down to -4;
    // dividing by 0 stores 0; and adding 1 to the largest int wraps to the smallest. That one is
    // written as -2147483647 - 1 because 2147483648 does not fit an int.
    const std::vector<Case> cases{
        {"Equal", 4, 9, 9},  {"Plus", 4, 3, 7},     {"Minus", 4, 6, -2}, {"Multiply", -4, 3, -12},
        {"Divide", 7, 2, 3}, {"Divide", -7, 2, -3}, {"Divide", 7, 0, 0}, {"Plus", 2147483647, 1, -2147483647 - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.math + " " + std::to_string(c.before) + " " + std::to_string(c.operand));
        resetEventGlobals();
        // Must follow the reset, which would clear it. Loading the scene leaves the tables alone,
        // so the value is still there when the step runs.
        variable(3) = c.before;
        start({eventObject({step("ControlVariable", {{"intVar", 3}, {"intVar2", c.operand}, {"math", c.math}})})});
        activator().ActivateEvent();
        EXPECT_EQ(variable(3), c.after);
    }
}

// The checked value is entry 4 of a table, and intVar3 and intVar4 name the steps to jump to on
// pass and on fail. For "2 > 2" the test fails, the list jumps to step 2, flag 1 stays clear and
// flag 2 is set; for "2 >= 2" it goes to step 1 and sets both.
TEST_F(EventSettingKinds, ConditionCheckJumpsAndMessagesByItsTest) {
    struct Case {
        std::string name;
        json fields;
        bool pass;
    };
    const std::vector<Case> cases{
        {"2 >= 2", {{"intVar2", 2}, {"condi", "GreaterOrEqual"}}, true},
        {"2 > 2", {{"intVar2", 2}, {"condi", "Greater"}}, false},
        {"2 == 2", {{"intVar2", 2}, {"condi", "Equal"}}, true},
        {"2 <= 1", {{"intVar2", 1}, {"condi", "LessOrEqual"}}, false},
        {"2 < 3", {{"intVar2", 3}, {"condi", "Less"}}, true},
        {"2 != 2", {{"intVar2", 2}, {"condi", "NotEqual"}}, false},
        {"a boolean test ignores condi and condiForm",
         {{"boolVar", true}, {"intVar2", 2}, {"condi", "NotEqual"}, {"condiForm", "Variable"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEventGlobals();
        // Entry 4 is filled in both tables because the row decides which one is read: the variable
        // for a comparison, the flag when boolVar is set.
        variable(4) = 2;
        flag(4) = true;
        json check = c.fields;
        check["intVar"] = 4;
        check["intVar3"] = 1;
        check["intVar4"] = 2;
        check["msgString"] = "ActivateEvent";
        // The two messages differ so that the freeze, which just this one brings about, tells
        // which of them was sent.
        check["msgString2"] = "FreezePlayer";
        start({eventObject({step("ConditionCheck", check), step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}}),
                            step("ControlBoolean", {{"intVar", 2}, {"boolVar", true}})})});
        activator().ActivateEvent();
        EXPECT_EQ(flag(1), c.pass) << "the pass branch ran on to the end";
        EXPECT_TRUE(flag(2)) << "both branches reach the last step";
        EXPECT_EQ(events::EventFreeze::of(t.world).active(), !c.pass) << "the fail message went to the event";
    }
}

// Steps are counted from 0, so the jump to 2 lands on the third entry and skips the one that sets
// flag 1. BreakEvent then ends the list before the last entry, which would set flag 3.
TEST_F(EventSettingKinds, GoToEventAndBreakEventSteerTheList) {
    start({eventObject({step("GoToEvent", {{"intVar", 2}}), step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}}),
                        step("ControlBoolean", {{"intVar", 2}, {"boolVar", true}}), step("BreakEvent"),
                        step("ControlBoolean", {{"intVar", 3}, {"boolVar", true}})})});
    activator().ActivateEvent();
    EXPECT_FALSE(flag(1));
    EXPECT_TRUE(flag(2));
    EXPECT_FALSE(flag(3)) << "nothing runs after BreakEvent";
    EXPECT_FALSE(activator().eventRunning);
}

// The list has two steps, 0 and 1, so jumps to 7, -1 and 9 all leave it. The table rows try both
// sides of the range, -1 and 999, since a negative index must be caught as well as one that is too
// large.
TEST_F(EventSettingKinds, IndicesOutsideTheListOrTablesEndTheEventWithAnError) {
    const std::vector<std::pair<json, std::string>> cases{
        {step("GoToEvent", {{"intVar", 7}}), "step 7"},
        {step("GoToEvent", {{"intVar", -1}}), "step -1"},
        {step("ConditionCheck", {{"intVar", 0}, {"intVar3", 9}}), "step 9"},
        {step("ControlBoolean", {{"intVar", 999}}), "table index 999"},
        {step("ControlVariable", {{"intVar", -1}}), "table index -1"},
        {step("ConditionCheck", {{"intVar", 1000}}), "table index 1000"},
    };
    for (const auto& [broken, text] : cases) {
        SCOPED_TRACE(text);
        resetEventGlobals();
        // Each row's error names the same event, so an old line would make the first check below
        // pass by itself.
        log::clear();
        // The freeze is on so that the test also covers the way out: an event ended by an error
        // has to give its hold back, or the player would stay frozen.
        start({eventObject({broken, step("ControlBoolean", {{"intVar", doneFlag}, {"boolVar", true}})},
                           {{"freezePlayerDuringEvent", true}})});
        activator().ActivateEvent();
        EXPECT_TRUE(logged(log::Level::Error, "Event 'Event'"));
        EXPECT_TRUE(logged(log::Level::Error, text));
        EXPECT_FALSE(flag(doneFlag));
        EXPECT_FALSE(activator().eventRunning);
        EXPECT_FALSE(events::EventFreeze::of(t.world).active());
    }
}

// Step 1 jumps back to step 0 with nothing in between that waits, so the whole loop runs inside
// one call to ActivateEvent(). The call must come back by itself. The counter shows that more than
// 100 rounds are allowed first, so shorter loops that end on their own are not cut off.
TEST_F(EventSettingKinds, AJumpBackWithoutAWaitIsStoppedAsALoop) {
    start({eventObject({step("ControlVariable", {{"intVar", 1}, {"intVar2", 1}, {"math", "Plus"}}),
                        step("GoToEvent", {{"intVar", 0}})})});
    activator().ActivateEvent();
    EXPECT_TRUE(logged(log::Level::Error, "which is a loop"));
    EXPECT_FALSE(activator().eventRunning);
    EXPECT_GT(variable(1), 100);
}

// At 0.4 seconds the first Wait is still open; at 0.6 it is over, and the same pass sets flag 1,
// stops the time scale and enters the second Wait of 0.1. That one cannot finish however many
// frames run, until the scale is put back to 1.
TEST_F(EventSettingKinds, WaitWaitsGameTimeAndStopsWhileTimeIsFrozen) {
    start({eventObject({step("Wait", {{"floatVar", 0.5}}), step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}}),
                        step("SetTimeScale", {{"floatVar3", 0}}), step("Wait", {{"floatVar", 0.1}}),
                        step("ControlBoolean", {{"intVar", 2}, {"boolVar", true}})})});
    activator().ActivateEvent();
    t.run(0.4f);
    EXPECT_FALSE(flag(1));
    // While a step waits, runEvent stays at its index and does not point at the next one.
    EXPECT_EQ(activator().runEvent, 0);
    t.run(0.2f);
    EXPECT_TRUE(flag(1));
    t.run(1.0f);
    EXPECT_FALSE(flag(2)) << "no game time passes at time scale 0";
    EXPECT_TRUE(activator().eventRunning);
    t.world.time.timeScale = 1.0f;
    t.run(0.2f);
    EXPECT_TRUE(flag(2));
    EXPECT_FALSE(activator().eventRunning);
}

// Without sendBack the list goes on while the object is still on its way; with it, the next step
// runs only after arrival. The move itself must be the same in both rounds, so the path is checked
// identically.
TEST_F(EventSettingKinds, MoveObjectAdvancesAtOnceOrOnArrivalBySendBack) {
    for (const bool sendBack : {false, true}) {
        SCOPED_TRACE(sendBack ? "sendBack" : "at once");
        resetEventGlobals();
        start({{{"id", "walker"}, {"position", {0, 0, 0}}},
               eventObject({step("MoveObject", {{"target", "#walker"},
                                                {"vector3Var", {0, 0, 2}},
                                                {"floatVar", 4},
                                                {"floatVar2", 0.05},
                                                {"sendBack", sendBack}}),
                            step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}})})});
        activator().ActivateEvent();
        EXPECT_EQ(flag(1), !sendBack);
        // Five frames are enough to see the walker leave z = 0 but too few to arrive at 2, so the
        // flag check after them still separates the two modes.
        t.frames(5);
        EXPECT_GT(t.object("walker").position().z, 0.1f) << "the object keeps moving";
        EXPECT_EQ(flag(1), !sendBack);
        t.run(1.0f);
        EXPECT_TRUE(near(t.object("walker").position(), {0, 0, 2}));
        EXPECT_TRUE(flag(1));
        EXPECT_FALSE(activator().eventRunning);
    }
}

// No target2 is named: the booleans alone make the player both the destination and the thing to
// look at. The flag is set on arrival because sendBack is on, and two seconds have to be enough
// for the three units between them.
TEST_F(EventSettingKinds, MoveObjectTowardsThePlayerFollowsAndLooks) {
    start({{{"id", "walker"}},
           {{"id", "player"}, {"tag", "Player"}, {"position", {3, 0, 0}}},
           eventObject({step("MoveObjectTowards", {{"target", "#walker"},
                                                   {"boolVar5", true},
                                                   {"boolVar2", true},
                                                   {"boolVar3", true},
                                                   {"sendBack", true},
                                                   {"floatVar2", 0.5}}),
                        step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}})})});
    activator().ActivateEvent();
    // Read before any frame has run, so the values come straight from the step and not from the
    // mover's own updates.
    const auto* mover = t.object("walker").getComponent<events::MovingLookingEvent>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->destinationObject.get(), &t.object("player"));
    EXPECT_EQ(mover->lookAtObject.get(), &t.object("player"));
    EXPECT_TRUE(mover->lockYAngle);
    t.run(2.0f);
    EXPECT_TRUE(flag(1));
}

// The step moves the player at once but only asks for the load, which happens in the following
// frame. Hence the position and the flag are read before that frame, while the old scene and its
// objects still exist.
TEST_F(EventSettingKinds, ChangeSceneMovesThePlayerAndLoadsByName) {
    // Scenes are loaded by name from this folder, so the test stops here if it cannot be used.
    ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/teleport"));
    start(
        {{{"id", "player"}, {"tag", "Player"}},
         eventObject(
             {step("ChangeScene",
                   {{"stringVar", "City"}, {"boolVar", true}, {"vector3Var", {5, 0, 6}}, {"vector3Var2", {0, 180, 0}}}),
              step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}})})});
    activator().ActivateEvent();
    EXPECT_TRUE(near(t.object("player").position(), {5, 0, 6}));
    EXPECT_NEAR(t.object("player").eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_TRUE(flag(1)) << "the rest of the list runs in the old scene";
    t.frames(1);
    EXPECT_EQ(t.world.scenes().activeScene(), "City");
}

// The text objects and images start hidden, so the step has to show them and the confirm has to
// hide them again. The list stands still in between, however long the full line has been on
// screen.
TEST_F(EventSettingKinds, DialogueShowsTheLineAndAdvancesWhenConfirmed) {
    t.world.input.loadBindings(json{{"buttons", {{"Fire1", {"left ctrl"}}}}}, "test bindings");
    start({{{"id", "canvas"}, {"components", {{{"type", "Canvas"}}}}},
           {{"id", "line"}, {"parent", "canvas"}, {"active", false}, {"components", {{{"type", "Text"}}}}},
           {{"id", "speaker"}, {"parent", "canvas"}, {"active", false}, {"components", {{{"type", "Text"}}}}},
           {{"id", "box"}, {"parent", "canvas"}, {"active", false}, {"components", {{{"type", "Image"}}}}},
           {{"id", "face"}, {"parent", "canvas"}, {"active", false}, {"components", {{{"type", "Image"}}}}},
           eventObject(
               {step("Dialogue",
                     {{"message", "Halo"}, {"stringVar", "Sari"}, {"imageVar", "#face"}, {"colorVar", {1, 0, 0, 1}}}),
                step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}})},
               {{"DialogText", "#line"}, {"nameText", "#speaker"}, {"textBoxVar", "#box"}})});
    activator().ActivateEvent();
    for (const char* id : {"line", "speaker", "box", "face"})
        EXPECT_TRUE(t.object(id).activeSelf()) << id;
    EXPECT_EQ(t.object("speaker").getComponent<Text>()->text, "Sari");
    EXPECT_FLOAT_EQ(t.object("face").getComponent<Image>()->color[1], 0.0f);
    // The scene gives the event no source, so the dialogue has added exactly one.
    EXPECT_EQ(t.object("event").getComponents<AudioSource>().size(), 1u);
    // The full text is expected only after this half second, so it need not be there in the frame
    // the line opens.
    t.run(0.5f);
    EXPECT_EQ(t.object("line").getComponent<Text>()->text, "Halo");
    EXPECT_FALSE(flag(1)) << "the line waits for its confirm";
    t.world.input.press("Fire1");
    // The press needs a frame of its own to be seen, and the release another one, before the list
    // can be expected to have moved on.
    t.frames(1);
    t.world.input.release("Fire1");
    t.frames(1);
    EXPECT_TRUE(flag(1));
    for (const char* id : {"line", "speaker", "box", "face"})
        EXPECT_FALSE(t.object(id).activeSelf()) << id;
    EXPECT_FALSE(activator().eventRunning);
}

// Deletion takes effect in the next frame, not inside the step, so the list runs on, sets flag 1
// and enters a Wait of five seconds it will never finish. The removal itself must then release the
// hold, as the normal end of the event is not reached.
TEST_F(EventSettingKinds, DeletingTheEventItselfLiftsItsFreeze) {
    start({{{"id", "player"}, {"tag", "Player"}},
           eventObject({step("DeleteObject", {{"target", "#event"}}),
                        step("ControlBoolean", {{"intVar", 1}, {"boolVar", true}}), step("Wait", {{"floatVar", 5}})},
                       {{"freezePlayerDuringEvent", true}, {"mainPlayer", "#player"}})});
    activator().ActivateEvent();
    EXPECT_TRUE(flag(1)) << "steps of the same frame still run";
    EXPECT_TRUE(events::EventFreeze::of(t.world).active());
    t.frames(1);
    EXPECT_EQ(t.world.findById("event"), nullptr);
    EXPECT_FALSE(events::EventFreeze::of(t.world).active());
    // The event names the player through mainPlayer, and the freeze hides that object while it
    // lasts. Showing it again is part of lifting the freeze, even when the event is gone.
    EXPECT_TRUE(t.object("player").activeSelf());
}

} // namespace
} // namespace hari::test

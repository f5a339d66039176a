/*
 * Drives Animator through its state machine in fixed time steps and checks the state, the time
 * within it, the warnings and the dump after known numbers of frames. Most tests give a Rig a list
 * of transitions; it loads them as JSON over one shared set of states and parameters and keeps a
 * pointer to the component. A test then sets parameters or calls play or crossFade, and runs
 * frames so that transitions can take effect. The last tests cover the dump read back as a scene,
 * an animator built in code, and faulty declarations.
 */
#include "engine/animation/Animator.h"

#include "engine/dump/StateDump.h"

#include "AnimationFixture.h"

namespace hari::test {
namespace {

using nlohmann::json;

// An eighth of a second is exact in binary, so sums of steps land exactly on exit points such as
// 0.5 s, and a transition comes on the frame worked out by hand.
constexpr float step = 0.125f;

// Idle, Run, Attack and Hurt are on layer 0, Still and Wave on layer 1. A state without a length
// lasts 1 s, which the times expected of Idle rely on.
json standardStates() {
    return json::array({{{"name", "Idle"}},
                        {{"name", "Run"}, {"length", 2.0}},
                        {{"name", "Attack"}, {"length", 0.5}, {"loop", false}},
                        {{"name", "Hurt"}, {"length", 0.5}, {"loop", false}},
                        {{"name", "Still"}, {"layer", 1}},
                        {{"name", "Wave"}, {"layer", 1}}});
}

// Attack and Hurt name both a trigger and a state; the two kinds of name are looked up separately,
// so they do not clash.
json standardParameters() {
    return json::array({{{"name", "Moving"}, {"kind", "bool"}},
                        {{"name", "Combo"}, {"kind", "int"}},
                        {{"name", "Speed"}, {"kind", "float"}},
                        {{"name", "Attack"}, {"kind", "trigger"}},
                        {{"name", "Hurt"}, {"kind", "trigger"}}});
}

// The result loads without errors when the transitions are valid, so the test of faulty
// declarations can use it as its starting point.
json animatorWith(json transitions) {
    return {{"type", "Animator"},
            {"states", standardStates()},
            {"parameters", standardParameters()},
            {"transitions", std::move(transitions)},
            {"defaultState", "Idle"}};
}

// A loaded hero whose Animator runs the given transitions over the standard states.
struct Rig {
    explicit Rig(json transitions) {
        t.load(oneObjectScene(animatorWith(std::move(transitions))));
        a = t.object("hero").getComponent<Animator>();
    }
    TestWorld t;
    // Points into t's world, which owns the component, so it must not be used after t is gone.
    Animator* a = nullptr;
};

// Sets a parameter by the kind of `value`: a bool, an int, a float, or "raise" / "raise and
// reset" for a trigger; null sets nothing.
void apply(Animator& a, const json& set) {
    if (set.is_null())
        return;
    const std::string name = set[0];
    const json& v = set[1];
    if (v == "raise" || v == "raise and reset")
        a.setTrigger(name);
    // "raise and reset" passes through both ifs: the trigger is raised and taken back before a
    // frame can see it.
    if (v == "raise and reset")
        a.resetTrigger(name);
    // The type of the JSON number picks the setter, so a value for a float parameter has to be
    // written as -1.0; -1 would go to setInteger.
    if (v.is_boolean())
        a.setBool(name, v.get<bool>());
    else if (v.is_number_integer())
        a.setInteger(name, v.get<int>());
    else if (v.is_number_float())
        a.setFloat(name, v.get<float>());
}

// The cases include the limits: 1 is not greater than 1 and 0.5 is not greater than 0.5. Those
// that set nothing show the starting values, false and 0. A trigger condition may be a bare name
// or an object with just "parameter".
TEST(Animator, EachParameterKindLetsATransitionThroughOnlyWhenItsConditionHolds) {
    struct Case {
        json condition;
        json set;
        bool moves;
    };
    const json none;
    // clang-format off
    const std::vector<Case> cases{
        {{{"parameter", "Moving"}, {"is", true}},    {"Moving", true},  true},
        {{{"parameter", "Moving"}, {"is", true}},    none,              false},
        {{{"parameter", "Moving"}, {"is", false}},   {"Moving", true},  false},
        {{{"parameter", "Combo"}, {"greater", 1}},   {"Combo", 2},      true},
        {{{"parameter", "Combo"}, {"greater", 1}},   {"Combo", 1},      false},
        {{{"parameter", "Combo"}, {"less", 0}},      {"Combo", -1},     true},
        {{{"parameter", "Combo"}, {"less", 0}},      none,              false},
        {{{"parameter", "Combo"}, {"equals", 2}},    {"Combo", 2},      true},
        {{{"parameter", "Combo"}, {"equals", 2}},    {"Combo", 3},      false},
        {{{"parameter", "Combo"}, {"notEqual", 0}},  {"Combo", 1},      true},
        {{{"parameter", "Combo"}, {"notEqual", 0}},  none,              false},
        {{{"parameter", "Speed"}, {"greater", 0.5}}, {"Speed", 0.6},    true},
        {{{"parameter", "Speed"}, {"greater", 0.5}}, {"Speed", 0.5},    false},
        {{{"parameter", "Speed"}, {"less", -0.5}},   {"Speed", -1.0},   true},
        {{{"parameter", "Speed"}, {"less", -0.5}},   none,              false},
        {"Attack",                                   {"Attack", "raise"}, true},
        {{{"parameter", "Attack"}},                  {"Attack", "raise and reset"}, false},
        {"Attack",                                   {"Hurt", "raise"}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new world for each case, so a value set for one case cannot let the next one through.
        Rig r(json::array({{{"from", "Idle"}, {"to", "Run"}, {"conditions", json::array({c.condition})}}}));
        apply(*r.a, c.set);
        r.t.frames(1, step);
        EXPECT_EQ(r.a->currentState(), c.moves ? "Run" : "Idle") << c.condition << " after " << c.set;
    }
}

TEST(Animator, EveryConditionOfATransitionMustHold) {
    Rig r(json::array({{{"from", "Idle"},
                        {"to", "Run"},
                        {"conditions", json::array({{{"parameter", "Moving"}, {"is", true}},
                                                    {{"parameter", "Combo"}, {"equals", 1}}})}}}));
    r.a->setBool("Moving", true);
    // With one condition of the two met, the animator must still be in Idle after two chances to
    // leave.
    r.t.frames(2, step);
    EXPECT_EQ(r.a->currentState(), "Idle");
    r.a->setInteger("Combo", 1);
    r.t.frames(1, step);
    EXPECT_EQ(r.a->currentState(), "Run");
}

TEST(Animator, ATriggerIsConsumedByTheTransitionItLetsThroughAndWaitsUntilThen) {
    Rig r(json::array({{{"from", "Idle"}, {"to", "Attack"}, {"conditions", json::array({"Attack"})}},
                       {{"from", "Attack"}, {"to", "Idle"}, {"exitTime", 1.0}}}));
    r.a->setTrigger("Attack");
    r.t.frames(1, step);
    ASSERT_EQ(r.a->currentState(), "Attack");
    // Six frames: Attack ends after four, and the other two would start a second attack if the
    // trigger were still raised.
    r.t.run(0.75f, step);
    EXPECT_EQ(r.a->currentState(), "Idle") << "the consumed trigger does not start a second attack";
    r.t.frames(4, step);
    EXPECT_EQ(r.a->currentState(), "Idle");

    // Raised while no transition tests it, the trigger stays raised until one can take it.
    EXPECT_TRUE(r.t.world.call(*r.a, "setTrigger", std::string("Attack"))) << "callable by name";
    r.t.frames(1, step);
    ASSERT_EQ(r.a->currentState(), "Attack");
    // Raised during Attack, where the one transition out tests only the exit time, so nothing
    // takes the trigger yet.
    r.a->setTrigger("Attack");
    // Four frames bring Attack to its exit time and back to Idle; the raised trigger has to wait
    // for the next frame.
    r.t.run(0.5f, step);
    EXPECT_EQ(r.a->currentState(), "Idle");
    r.t.frames(1, step);
    EXPECT_EQ(r.a->currentState(), "Attack");
}

TEST(Animator, OneTransitionPerLayerAndFrame) {
    Rig r(json::array(
        {{{"from", "Idle"}, {"to", "Run"}, {"conditions", json::array({"Attack"})}},
         {{"from", "Run"}, {"to", "Attack"}, {"conditions", json::array({{{"parameter", "Moving"}, {"is", true}}})}}}));
    r.a->setTrigger("Attack");
    r.a->setBool("Moving", true);
    // Both conditions hold already, so without the limit the layer would pass through Run and
    // reach Attack within this one frame.
    r.t.frames(1, step);
    EXPECT_EQ(r.a->currentState(), "Run");
    r.t.frames(1, step);
    EXPECT_EQ(r.a->currentState(), "Attack");
}

TEST(Animator, ExitTimeHoldsATransitionBackUntilItsPointOfTheState) {
    // Attack plays once (0.5 s); Run loops (2 s) and may leave for Idle only in the second half
    // of a pass.
    Rig r(json::array({{{"from", "Attack"}, {"to", "Idle"}, {"exitTime", 1.0}},
                       {{"from", "Run"},
                        {"to", "Idle"},
                        {"exitTime", 0.5},
                        {"conditions", json::array({{{"parameter", "Moving"}, {"is", false}}})}}}));
    r.a->play("Attack");
    // Three steps are 0.375 s of the 0.5 s state, which is the 0.75 checked below; the fourth step
    // reaches the exit time of 1.
    r.t.frames(3, step);
    EXPECT_EQ(r.a->currentState(), "Attack");
    EXPECT_FLOAT_EQ(r.a->normalizedTime(), 0.75f);
    r.t.frames(1, step);
    EXPECT_EQ(r.a->currentState(), "Idle");

    r.a->setBool("Moving", true);
    r.a->play("Run");
    r.t.run(2.25f, step); // a quarter second into the second pass
    r.a->setBool("Moving", false);
    // Now 2.875 s after play, which is 0.875 s into the second pass, or 0.4375 of it. One more
    // step makes exactly 0.5. The exit time is measured within the current pass, otherwise Run
    // would have left as soon as Moving became false.
    r.t.run(0.625f, step);
    EXPECT_EQ(r.a->currentState(), "Run") << "before the exit point of this pass";
    r.t.frames(1, step);
    EXPECT_EQ(r.a->currentState(), "Idle");
}

TEST(Animator, AnyStateTransitionsLeaveEveryStateOfTheirLayerButNeverRestartTheirTarget) {
    Rig r(json::array(
        {{{"from", "Any"}, {"to", "Hurt"}, {"conditions", json::array({"Hurt"})}},
         {{"from", "Any"}, {"to", "Attack"}, {"conditions", json::array({{{"parameter", "Combo"}, {"greater", 0}}})}},
         {{"from", "Idle"}, {"to", "Run"}, {"conditions", json::array({"Hurt"})}}}));
    r.a->setTrigger("Hurt");
    // The Hurt trigger fits two transitions here, one from Any and one from Idle to Run, and the
    // one from Any wins.
    r.t.frames(1, step);
    EXPECT_EQ(r.a->currentState(), "Hurt") << "transitions from any state come before the state's own";
    // play moves the layer out of Hurt without a transition, so that the next trigger is tested
    // from a different state.
    r.a->play("Run");
    r.a->setTrigger("Hurt");
    r.t.frames(1, step);
    EXPECT_EQ(r.a->currentState(), "Hurt");
    EXPECT_EQ(r.a->currentState(1), "Still") << "the other layer is untouched";

    r.a->setInteger("Combo", 1);
    // The first frame enters Attack and the second moves it 0.125 s of 0.5 s, giving 0.25. Combo
    // still holds on the second frame, and entering again would put the time back to 0.
    r.t.frames(2, step);
    EXPECT_EQ(r.a->currentState(), "Attack");
    EXPECT_FLOAT_EQ(r.a->normalizedTime(), 0.25f) << "the held condition does not re-enter Attack every frame";
}

TEST(Animator, PlaySwitchesAtOnceAndLeavesAPlayingStateAloneUnlessGivenATime) {
    Rig r(json::array());
    r.a->play("Run");
    EXPECT_EQ(r.a->currentState(), "Run");
    r.t.frames(4, step);
    EXPECT_FLOAT_EQ(r.a->normalizedTime(), 0.25f);
    // Run is playing already and no time is given, so its time is left where it was.
    r.a->play("Run");
    EXPECT_FLOAT_EQ(r.a->normalizedTime(), 0.25f);
    // The arguments are the layer and a time as a fraction of the state: given a time, play moves
    // even a state that is already running.
    r.a->play("Run", 0, 0.5f);
    EXPECT_FLOAT_EQ(r.a->normalizedTime(), 0.5f);
    // No layer is given; the one Wave was declared on is used, and layer 0 keeps playing Run.
    r.a->play("Wave");
    EXPECT_EQ(r.a->currentState(1), "Wave") << "a state plays on its own layer";
    EXPECT_EQ(r.a->currentState(0), "Run");
}

TEST(Animator, CrossFadeBlendsIntoTheStateOverAFractionOfItsLength) {
    Rig r(json::array());
    r.a->crossFade("Run", 0.5f); // Run is 2 s long: a 1 s fade
    // Four of the fade's eight frames. Until the fade ends, currentState is still the state being
    // left and nextState the one coming in.
    r.t.frames(4, step);
    EXPECT_TRUE(r.a->isInTransition());
    EXPECT_EQ(r.a->currentState(), "Idle");
    EXPECT_EQ(r.a->nextState(), "Run");
    r.t.frames(4, step);
    EXPECT_FALSE(r.a->isInTransition());
    EXPECT_EQ(r.a->currentState(), "Run");
    // Run has advanced through the whole 1 s fade, which is half of its 2 s.
    EXPECT_FLOAT_EQ(r.a->normalizedTime(), 0.5f) << "the target ran during the fade";

    r.a->crossFade("Wave", 0.25f, 1);
    EXPECT_TRUE(r.a->isInTransition(1));
    EXPECT_FALSE(r.a->isInTransition(0));
    // Wave belongs to layer 1, so asking for it on layer 0 gives a warning and starts no fade.
    r.a->crossFade("Wave", 0.25f, 0);
    EXPECT_EQ(warningsWith("no state 'Wave' on layer 0"), 1);
    EXPECT_EQ(r.a->currentState(0), "Run");
}

TEST(Animator, ATransitionWithADurationFadesBeforeItArrives) {
    // This duration is in seconds, unlike the fraction that crossFade takes: 0.5 is four frames,
    // where half of Run's length would be eight.
    Rig r(json::array({{{"from", "Idle"}, {"to", "Run"}, {"duration", 0.5}, {"conditions", json::array({"Attack"})}}}));
    r.a->setTrigger("Attack");
    // The trigger starts the fade on this frame; the fade's own time runs from the next one, so it
    // ends on the fifth frame in all.
    r.t.frames(1, step);
    EXPECT_EQ(r.a->nextState(), "Run");
    r.t.frames(3, step);
    EXPECT_TRUE(r.a->isInTransition());
    r.t.frames(1, step);
    EXPECT_EQ(r.a->currentState(), "Run");
}

TEST(Animator, NamesThatAreNotDeclaredAreWarnedAboutOnceAndChangeNothing) {
    Rig r(json::array(
        {{{"from", "Idle"}, {"to", "Run"}, {"conditions", json::array({{{"parameter", "Moving"}, {"is", true}}})}}}));
    // Three rounds show that warnings do not repeat. Two calls in a round misuse the same name,
    // 'Jumping' or 'Fly', and still share one warning.
    for (int i = 0; i < 3; ++i) {
        r.a->setBool("Jumping", true);
        r.a->setTrigger("Jumping");
        r.a->play("Fly");
        r.a->crossFade("Fly", 0.1f);
        // Moving is declared as a bool; the integer is refused rather than converted, so it stays
        // false and Idle is not left.
        r.a->setInteger("Moving", 1);
    }
    EXPECT_EQ(warningsWith("Animator of 'hero': no parameter 'Jumping'"), 1);
    EXPECT_EQ(warningsWith("Animator of 'hero': no state 'Fly'"), 1);
    EXPECT_EQ(warningsWith("Animator of 'hero': parameter 'Moving' is bool, not int"), 1);
    EXPECT_FALSE(r.a->getBool("Moving"));
    // An undeclared parameter reads as 0.
    EXPECT_EQ(r.a->getInteger("Nothing"), 0);
    r.t.frames(1, step);
    EXPECT_EQ(r.a->currentState(), "Idle");
}

TEST(Animator, RunsOnGameTimeUnlessToldToUseRealTime) {
    Rig r(json::array());
    r.t.world.time.timeScale = 0.5f;
    // Four steps at half speed are 0.25 s of game time, a quarter of Idle's 1 s.
    r.t.frames(4, step);
    EXPECT_FLOAT_EQ(r.a->normalizedTime(), 0.25f);
    r.t.world.time.timeScale = 0.0f;
    r.a->setTrigger("Attack");
    r.t.frames(4, step);
    EXPECT_FLOAT_EQ(r.a->normalizedTime(), 0.25f);
    // The time scale is still 0, so the 0.25 s gained in the next two frames can come only from
    // real time.
    r.a->unscaledTime = true;
    r.t.frames(2, step);
    EXPECT_FLOAT_EQ(r.a->normalizedTime(), 0.5f);
}

TEST(Animator, TheDumpShowsEachLayersStateAndEveryParameter) {
    Rig r(json::array({{{"from", "Idle"}, {"to", "Run"}, {"duration", 1.0}, {"conditions", json::array({"Attack"})}}}));
    const json before = dumpState(r.t.world)["objects"][0]["components"][0];
    EXPECT_EQ(before["layers"][0]["state"], "Idle");
    EXPECT_EQ(before["values"]["Moving"], false);

    r.a->setBool("Moving", true);
    r.a->setInteger("Combo", 3);
    r.a->setFloat("Speed", 0.5f);
    r.a->setTrigger("Attack");
    r.a->play("Wave");
    // The first frame starts the 1 s fade and the next two advance it by 0.25 s, hence a
    // transition value of 0.25.
    r.t.frames(3, step);
    const json after = dumpState(r.t.world)["objects"][0]["components"][0];
    EXPECT_EQ(after["layers"][0]["state"], "Idle");
    EXPECT_EQ(after["layers"][0]["next"], "Run");
    EXPECT_FLOAT_EQ(after["layers"][0]["transition"].get<float>(), 0.25f);
    EXPECT_EQ(after["layers"][1]["state"], "Wave");
    // Attack reads false because the trigger is used up when the fade starts, not when it ends.
    EXPECT_EQ(after["values"],
              json({{"Moving", true}, {"Combo", 3}, {"Speed", 0.5}, {"Attack", false}, {"Hurt", false}}));
    EXPECT_EQ(after["defaultState"], "Idle");
}

TEST(Animator, WhatTheDumpWritesReadsBackTheSame) {
    Rig r(json::array({{{"from", "Any"}, {"to", "Hurt"}, {"duration", 0.1}, {"conditions", json::array({"Hurt"})}},
                       {{"from", "Idle"},
                        {"to", "Run"},
                        {"exitTime", 0.5},
                        {"conditions", json::array({{{"parameter", "Speed"}, {"less", 2.5}},
                                                    {{"parameter", "Moving"}, {"is", false}}})}}}));
    // Taken before any frame has run, so it describes the animator as loaded.
    json written = dumpState(r.t.world)["objects"][0]["components"][0];
    // These are taken out so that the dump can serve as a declaration; the loader refuses "layers"
    // as run-time state.
    for (const char* runtime : {"layers", "values", "enabled"})
        written.erase(runtime);
    TestWorld again;
    again.load(oneObjectScene(written));
    const json reread = dumpState(again.world)["objects"][0]["components"][0];
    // Exit times, durations and conditions are inside "transitions", so comparing these four
    // fields covers the whole declaration.
    for (const char* field : {"states", "parameters", "transitions", "defaultState"})
        EXPECT_EQ(reread[field], written[field]) << field;
}

TEST(Animator, AnAnimatorBuiltInCodeRunsAndWarnsAboutItsFaults) {
    TestWorld t;
    GameObject& o = t.world.createObject("coded");
    Animator& a = o.addComponent<Animator>();
    // No default state is set; the animator starts in Idle, the first state in the list.
    a.states = {{"Idle"}, {"Run"}};
    a.parameters = {{"Go", AnimatorParameterKind::Trigger}};
    // The second transition names a state that does not exist. Built in code, the animator reports
    // it as a warning, and the valid transition beside it still works.
    a.transitions = {{"Idle", "Run", {{"Go"}}}, {"Idle", "Nowhere", {{"Go"}}}};
    a.setTrigger("Go");
    t.frames(1, step);
    EXPECT_EQ(a.currentState(), "Run");
    EXPECT_EQ(warningsWith("Animator of 'coded': transitions: element 1: no state 'Nowhere' to enter"), 1);
}

TEST(Animator, FaultyDeclarationsAreLoadErrorsNamingTheObjectAndTheField) {
    struct Case {
        json change;
        std::string expected;
    };
    // Wraps one transition as the replacement for the whole "transitions" field.
    const auto transition = [](json t) { return json{{"transitions", json::array({std::move(t)})}}; };
    const json trigger = json::array({"Attack"});
    // Places the condition in an otherwise valid transition from Idle to Run, so that the
    // condition is the only fault.
    const auto condition = [&](json c) {
        return transition({{"from", "Idle"}, {"to", "Run"}, {"conditions", json::array({std::move(c)})}});
    };
    // Misspellings such as 'Rn', 'Idel' and 'lenght' are deliberate: they are the faults under
    // test, and the expected messages repeat them.
    const std::vector<Case> cases{
        {transition({{"from", "Idle"}, {"to", "Rn"}, {"conditions", trigger}}),
         "field 'Animator.transitions': element 0: no state 'Rn' to enter"},
        {transition({{"from", "Idel"}, {"to", "Run"}, {"conditions", trigger}}), "element 0: no state 'Idel' to leave"},
        {transition({{"from", "Idle"}, {"to", "Wave"}, {"conditions", trigger}}),
         "element 0: 'Idle' is on layer 0 but 'Wave' on layer 1"},
        {condition("Jump"), "element 0: condition 0: no parameter 'Jump' is declared"},
        {condition("Moving"), "'Moving' is a bool and needs \"is\": true or false"},
        {condition({{"parameter", "Attack"}, {"is", true}}), "'Attack' is a trigger and takes no comparison"},
        {condition({{"parameter", "Combo"}, {"equals", 1.5}}),
         "'Combo' is an int and compares with whole numbers only"},
        {condition({{"parameter", "Speed"}, {"is", true}}), "'Speed' is a float and needs \"greater\""},
        {condition({{"parameter", "Combo"}, {"less", 1}, {"greater", 0}}), "less: cannot go with \"greater\""},
        {transition({{"from", "Idle"}, {"to", "Run"}}), "element 0: needs conditions or an exit time"},
        {transition({{"from", "Idle"}, {"to", "Run"}, {"exitTime", -1}}), "exitTime: must be 0 or more"},
        {transition({{"to", "Run"}, {"exitTime", 1}}), "missing \"from\""},
        {{{"defaultState", "Sleep"}}, "field 'Animator.defaultState': no state 'Sleep' is declared"},
        {{{"states", json::array({{{"name", "Idle"}}, {{"name", "Idle"}}})}},
         "element 1: state 'Idle' is declared twice"},
        {{{"states", json::array({{{"name", "Any"}}})}, {"defaultState", ""}}, "\"Any\" stands for every state"},
        {{{"states", json::array({{{"name", "Idle"}, {"lenght", 2}}})}},
         "field 'Animator.states': element 0: unknown field 'lenght'"},
        {{{"states", json::array({{{"name", "Idle"}, {"length", 0}}})}}, "element 0: length: must be positive"},
        {{{"parameters", json::array({{{"name", "Go"}, {"kind", "string"}}})}},
         "kind: expected one of bool, int, float, trigger"},
        {{{"parameters", json::array({{{"name", "Go"}, {"kind", "bool"}}, {{"name", "Go"}, {"kind", "int"}}})}},
         "field 'Animator.parameters': element 1: parameter 'Go' is declared twice"},
        {{{"layers", json::array()}}, "field 'Animator.layers': is run-time state and cannot be set"},
    };
    for (const Case& c : cases) {
        json component = animatorWith(json::array());
        // update replaces top-level fields whole, so a new "states" list drops the standard
        // states. That can leave other fields without a match, such as the default state.
        component.update(c.change);
        // One change may cause several errors, so the expected text is searched for in all of them
        // together.
        const std::string all = joinedLines(animationLoadErrors(oneObjectScene(component)));
        // The file, the object and the field's prefix must appear in every case; the check below
        // looks for the particular fault.
        EXPECT_NE(all.find("anim.json: object 'hero', field 'Animator."), std::string::npos) << all;
        EXPECT_NE(all.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in:\n" << all;
    }
    // The unchanged component loads without errors, so the errors above come from the changes.
    EXPECT_TRUE(animationLoadErrors(oneObjectScene(animatorWith(json::array()))).empty());
}

} // namespace
} // namespace hari::test

/*
 * Checks that a Button runs the calls bound to its onClick and onHover, and that faulty bindings
 * are reported when a scene loads. A Recorder component offers one operation for each kind of
 * argument and notes each call in a static list. The tests build a small scene around the bindings
 * under test, run a frame, press or hover the button and compare that list or the log. Further
 * tests cover targets that disappear, a button that calls itself, dumping the bindings and copying
 * a button along with its target.
 */
#include "UiFixture.h"
#include "support/TestWorld.h"

#include "engine/core/TypeBuilder.h"
#include "engine/dump/StateDump.h"
#include "engine/ui/Button.h"

namespace hari::test {
namespace {

using nlohmann::json;

/// Writes down every call it receives, with its argument.
class Recorder final : public Component {
public:
    // Shared by all recorders, so calls on different objects land in one list in the order they
    // ran. The fixture empties it before each test.
    static inline std::vector<std::string> calls;

    void Ping() { note("Ping"); }
    void Count(int v) { note("Count " + std::to_string(v)); }
    // std::to_string prints a float with six decimals, so an argument of 2 is noted as "Scale
    // 2.000000".
    void Scale(float v) { note("Scale " + std::to_string(v)); }
    void Flag(bool v) { note(std::string("Flag ") + (v ? "true" : "false")); }
    void Say(std::string v) { note("Say " + v); }
    // A null argument is a valid call and is noted as "none", which keeps it apart from an
    // object's id.
    void Point(GameObject* o) { note("Point " + (o ? o->id : std::string("none"))); }

    static void describe(TypeBuilder<Recorder>& t) {
        t.operation("Ping", &Recorder::Ping)
            .operation("Count", &Recorder::Count)
            .operation("Scale", &Recorder::Scale)
            .operation("Flag", &Recorder::Flag)
            .operation("Say", &Recorder::Say)
            .operation("Point", &Recorder::Point);
    }

private:
    // The object's id goes in front so that calls to "a" and "b" can be told apart, as in "b:
    // Ping".
    void note(const std::string& what) { calls.push_back(gameObject().id + ": " + what); }
};

// Objects "a" and "b" can receive calls, while "plain" has no Recorder and serves as an argument
// or a wrong target. The button stands fourth, and the dump test relies on finding it at index 3.
json sceneWith(const json& onClick, const json& onHover = json::array(), bool interactable = true) {
    return {{"objects",
             {{{"id", "a"}, {"components", {{{"type", "Recorder"}}}}},
              {{"id", "b"}, {"components", {{{"type", "Recorder"}}}}},
              {{"id", "plain"}},
              {{"id", "startButton"},
               {"anchor", "LowerCenter"},
               {"components",
                {{{"type", "Button"}, {"onClick", onClick}, {"onHover", onHover}, {"interactable", interactable}}}}}}}};
}

class ButtonPress : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            types().add<Recorder>("Recorder");
            return true;
        }();
        (void)registered;
        Recorder::calls.clear();
    }
    // Looks the button up anew on each use and dereferences the result, so a scene with
    // "startButton" must be loaded first.
    Button& button() { return *t.object("startButton").getComponent<Button>(); }
    TestWorld t;
};

// Covers each Recorder operation, including a whole number for the float and both an object and
// null for Point. The targets alternate unevenly, so running the calls grouped by target would
// give a different order.
const json everyKind = json::parse(R"([
    {"target": "#b", "call": "Recorder.Ping"},
    {"target": "#a", "call": "Recorder.Count", "arg": 3},
    {"target": "#b", "call": "Recorder.Scale", "arg": 2},
    {"target": "#a", "call": "Recorder.Flag", "arg": true},
    {"target": "#a", "call": "Recorder.Say", "arg": "Home"},
    {"target": "#b", "call": "Recorder.Point", "arg": "#plain"},
    {"target": "#b", "call": "Recorder.Point", "arg": null},
    {"target": "#a", "call": "Recorder.Ping"}
])");

TEST_F(ButtonPress, RunsEveryClickBindingInOrderWithItsArgument) {
    t.load(sceneWith(everyKind));
    t.frames(1);
    // Presses through the operation's name, the way a binding does, while the other tests call
    // press() directly.
    EXPECT_TRUE(t.world.call(button(), "Press"));
    const std::vector<std::string> expected{"b: Ping",     "a: Count 3",     "b: Scale 2.000000", "a: Flag true",
                                            "a: Say Home", "b: Point plain", "b: Point none",     "a: Ping"};
    EXPECT_EQ(Recorder::calls, expected);
}

TEST_F(ButtonPress, HoverRunsTheHoverBindingsOnly) {
    t.load(sceneWith(json::parse(R"([{"target": "#a", "call": "Recorder.Ping"}])"),
                     json::parse(R"([{"target": "#b", "call": "Recorder.Say", "arg": "Hover"}])")));
    t.frames(1);
    button().hover();
    EXPECT_EQ(Recorder::calls, std::vector<std::string>{"b: Say Hover"});
}

TEST_F(ButtonPress, AHiddenOrNonInteractableButtonDoesNothing) {
    const json ping = json::parse(R"([{"target": "#a", "call": "Recorder.Ping"}])");
    t.load(sceneWith(ping, ping, false));
    t.frames(1);
    button().press();
    button().hover();
    EXPECT_TRUE(Recorder::calls.empty());
    EXPECT_TRUE(logged(log::Level::Warning, "Button 'startButton' is hidden or not interactable"));

    // Now the button is interactable but its object is inactive, so this press tests the hidden
    // state alone. Activating it again lets the press through and shows that neither refusal
    // lasted.
    button().interactable = true;
    t.object("startButton").setActive(false);
    button().press();
    EXPECT_TRUE(Recorder::calls.empty());
    t.object("startButton").setActive(true);
    button().press();
    EXPECT_EQ(Recorder::calls, std::vector<std::string>{"a: Ping"});
}

TEST_F(ButtonPress, ATargetGoneAtRunTimeIsLoggedAndTheOtherCallsStillRun) {
    t.load(sceneWith(json::parse(R"([{"target": "#a", "call": "Recorder.Ping"},
                                     {"target": "#b", "call": "Recorder.Ping"}])")));
    t.frames(1);
    t.world.destroy(t.object("a"));
    t.frames(1);
    button().press();
    EXPECT_EQ(Recorder::calls, std::vector<std::string>{"b: Ping"});
    EXPECT_TRUE(logged(log::Level::Error, "Button 'startButton': onClick[0] calls Recorder.Ping on an object that no "
                                          "longer has one"));

    // This time the object "b" stays and just its Recorder goes. That must be handled like a
    // missing object: the list keeps its single call from the first press and the log names
    // onClick[1].
    t.world.destroy(*t.object("b").getComponent<Recorder>());
    t.frames(1);
    button().press();
    EXPECT_EQ(Recorder::calls.size(), 1u);
    EXPECT_TRUE(logged(log::Level::Error, "onClick[1] calls Recorder.Ping"));
}

// The first binding presses the button again while it is already running its calls. The nested
// press is refused, so "a" is pinged once and not once per level, and the binding after the
// refused one still runs.
TEST_F(ButtonPress, ACallThatLeadsBackToTheButtonIsCut) {
    t.load(sceneWith(json::parse(R"([{"target": "#startButton", "call": "Button.Press"},
                                     {"target": "#a", "call": "Recorder.Ping"}])")));
    t.frames(1);
    button().press();
    EXPECT_EQ(Recorder::calls, std::vector<std::string>{"a: Ping"});
    EXPECT_TRUE(logged(log::Level::Error, "Button 'startButton': its onClick calls lead back to the button itself"));
    // A second press must add one more call, taking the list from one to two. If the mark of a
    // running press were left set, the button would stay dead.
    button().press();
    EXPECT_EQ(Recorder::calls.size(), 2u) << "the button works again after the cut";
}

TEST_F(ButtonPress, BindingsAreDumpedAsWritten) {
    t.load(sceneWith(everyKind));
    const json dumped = dumpState(t.world)["objects"][3];
    json expected = everyKind;
    expected[2]["arg"] = 2.0;
    EXPECT_EQ(dumped["components"][0]["onClick"], expected);
    EXPECT_TRUE(dumped.contains("rect"));
}

// Both the target "#row" and the argument "#rowButton" lie inside the copied tree, so in the copy
// they must point to the copied objects. Pressing the copy's button has to note the copy's ids on
// both sides of "Point".
TEST_F(ButtonPress, ACopiedButtonCallsIntoItsOwnCopy) {
    t.load({{"objects",
             {{{"id", "row"}, {"components", {{{"type", "Recorder"}}}}},
              {{"id", "rowButton"},
               {"parent", "row"},
               {"components",
                {{{"type", "Button"},
                  {"onClick", {{{"target", "#row"}, {"call", "Recorder.Point"}, {"arg", "#rowButton"}}}}}}}}}}});
    t.frames(1);
    GameObject& copy = t.world.instantiate(t.object("row"));
    t.frames(1);
    copy.children().front()->getComponent<Button>()->press();
    // The list is indexed next, so an empty one must end the test here.
    ASSERT_EQ(Recorder::calls.size(), 1u);
    EXPECT_EQ(Recorder::calls[0], copy.id + ": Point " + copy.children().front()->id);
}

TEST_F(ButtonPress, BadBindingsAreLoadErrors) {
    struct Case {
        json binding;
        std::string error;
    };
    // The cases cover the call's name, the target, missing keys, arguments of the wrong kind and
    // an unknown key. Arguments are not converted to fit: 1.5 and a missing argument are both
    // refused for an int, and 1 is refused for a bool.
    const std::vector<Case> cases{
        {{{"target", "#a"}, {"call", "Recorder.Jump"}}, "call: Recorder has no operation 'Jump'"},
        {{{"target", "#a"}, {"call", "Nothing.Ping"}}, "call: unknown component type 'Nothing'"},
        {{{"target", "#a"}, {"call", "Ping"}}, "call: expected \"Type.Operation\""},
        {{{"target", "#gone"}, {"call", "Recorder.Ping"}}, "target: no object with id 'gone'"},
        {{{"target", "#plain"}, {"call", "Recorder.Ping"}}, "target: object '#plain' has no Recorder"},
        {{{"target", "a"}, {"call", "Recorder.Ping"}}, "target: expected \"#id\" of a scene object"},
        {{{"call", "Recorder.Ping"}}, "needs \"target\" and \"call\""},
        {{{"target", "#a"}, {"call", "Recorder.Ping"}, {"arg", 1}}, "arg: Recorder.Ping takes no argument"},
        {{{"target", "#a"}, {"call", "Recorder.Count"}, {"arg", "three"}}, "arg: Recorder.Count takes an int argument"},
        {{{"target", "#a"}, {"call", "Recorder.Count"}, {"arg", 1.5}}, "arg: Recorder.Count takes an int argument"},
        {{{"target", "#a"}, {"call", "Recorder.Count"}}, "arg: Recorder.Count takes an int argument"},
        {{{"target", "#a"}, {"call", "Recorder.Flag"}, {"arg", 1}}, "arg: Recorder.Flag takes a bool argument"},
        {{{"target", "#a"}, {"call", "Recorder.Say"}, {"arg", 5}}, "arg: Recorder.Say takes a string argument"},
        {{{"target", "#a"}, {"call", "Recorder.Point"}, {"arg", "#nowhere"}},
         "arg: Recorder.Point takes an object argument: no object with id 'nowhere'"},
        {{{"target", "#a"}, {"call", "Recorder.Ping"}, {"args", {1}}}, "unknown field 'args'"},
    };
    for (const Case& c : cases) {
        // The binding is wrapped in an array of one, which is why the expected message speaks of
        // element 0.
        const std::vector<std::string> errors = loadErrors(sceneWith(json::array({c.binding})));
        EXPECT_TRUE(anyContains(errors, "object 'startButton', field 'Button.onClick': element 0: " + c.error))
            << c.error << "\n got: " << json(errors).dump();
    }
    // Repeats the first case under onHover, to show that the error names the field in which the
    // binding stands.
    EXPECT_TRUE(anyContains(loadErrors(sceneWith(json::array(), json::array({cases[0].binding}))),
                            "field 'Button.onHover': element 0: call: Recorder has no operation 'Jump'"));
}

} // namespace
} // namespace hari::test

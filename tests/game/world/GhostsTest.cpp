/*
 * Covers defeating a ghost and switching the player between the human form (orang) and the ghost
 * form (hantu). Hantumati writes stored values and hides its ghost after a second, GhostMode
 * switches forms and buttons by message, and GhostModePC does so from the keyboard. The stored
 * preferences link them: a defeat sets the Ghost key that GhostModePC consults on a press. Tests
 * write preferences before the first frame, when the components start and read them, and compare
 * visibility as strings of 0 and 1.
 */
#include "support/TestWorld.h"

#include <limits>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

// A power of two has an exact float value, so 64 frames add up to exactly one second and the tests
// can stop just short of a deadline.
constexpr float dt = 1.0f / 64.0f;

// The name repeats the id because the logged errors identify an object by its name.
json object(const std::string& id, bool active = true, json components = json::array()) {
    return {{"id", id}, {"name", id}, {"active", active}, {"components", components}};
}

bool shown(TestWorld& t, const std::string& id) { return t.object(id).activeSelf(); }

int errorsWith(const std::string& text) {
    int n = 0;
    for (const log::Entry& e : log::entries())
        n += e.level == log::Level::Error && e.text.find(text) != std::string::npos;
    return n;
}

TEST(Hantumati, EachDefeatRaisesBraveryAndSetsTheGhostFlagAndTheGhostVanishesASecondLater) {
    struct Case {
        std::string name;
        int defeats;
        json stored; // "Bravery" before the defeats: null absent, a string another kind
        std::int32_t bravery;
    };
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // The last case starts one below the maximum: the first defeat reaches it and the second must
    // stay there instead of wrapping to a negative number.
    const std::vector<Case> cases = {
        {"fresh store, one defeat", 1, nullptr, 1},
        {"three defeats", 3, 4, 7},
        {"a string under Bravery reads as 0", 1, "brave", 1},
        {"at the top of the range it stays there", 2, top - 1, top},
    };
    for (const Case& c : cases) {
        TestWorld t;
        // The kind of the JSON value decides the kind stored; null writes nothing, so the key
        // stays absent.
        if (c.stored.is_number())
            t.world.prefs().setInt("Bravery", c.stored.get<std::int32_t>());
        if (c.stored.is_string())
            t.world.prefs().setString("Bravery", c.stored.get<std::string>());
        t.load({{"objects", {object("ghost", true, {{{"type", "Hantumati"}, {"hilang", "#ghost"}}})}}});
        t.frames(1, dt);
        // The defeats follow each other without a frame between them, yet each must raise Bravery.
        // The ghost is then still shown after 62 frames and gone after 64.
        for (int i = 0; i < c.defeats; ++i)
            t.world.sendMessage(t.object("ghost"), "Mokad");
        EXPECT_EQ(t.world.prefs().getInt("Bravery"), c.bravery) << c.name;
        EXPECT_EQ(t.world.prefs().getInt("Ghost"), 1) << c.name;
        t.run(1.0f - 2 * dt, dt);
        EXPECT_TRUE(shown(t, "ghost")) << c.name << ": stays for the second";
        t.run(2 * dt, dt);
        EXPECT_FALSE(shown(t, "ghost")) << c.name;
    }
}

TEST(Hantumati, AnotherKeyAndValueAndAMissingGhostLeaveTheStoreWrittenAndLogTheFault) {
    TestWorld t;
    // prefs names the key to write and setTo its value, so Ghost stays absent while Bravery still
    // rises. With hilang left out, the error is expected once the second has passed.
    t.load({{"objects", {object("ghost", true, {{{"type", "Hantumati"}, {"prefs", "Pocong"}, {"setTo", 4}}})}}});
    t.frames(1, dt);
    t.world.sendMessage(t.object("ghost"), "Mokad");
    t.run(1.1f, dt);
    EXPECT_EQ(t.world.prefs().getInt("Pocong"), 4);
    EXPECT_FALSE(t.world.prefs().hasKey("Ghost"));
    EXPECT_EQ(t.world.prefs().getInt("Bravery"), 1);
    EXPECT_EQ(errorsWith("Hantumati on 'ghost': hilang is not set"), 1);
    EXPECT_TRUE(shown(t, "ghost"));
}

// The player's two forms, its body and the on-screen buttons, switched by GhostMode.
struct Forms {
    explicit Forms(bool buttonAuthored = true, json settings = json::object()) {
        settings["type"] = "GhostMode";
        // A field given as null still counts as contained, so it stays null and a test can remove
        // a reference this way.
        for (const char* field : {"orang", "hantu", "body", "ghostbutton", "attackbutton", "combatbutton"})
            if (!settings.contains(field))
                settings[field] = std::string("#") + field;
        // The forms are authored the wrong way round, ghost shown and human hidden, so the start
        // has to switch them. No frame runs here, which leaves room to write preferences first.
        t.load({{"objects",
                 {object("orang", false), object("hantu"), object("body", false), object("ghostbutton", buttonAuthored),
                  object("attackbutton"), object("combatbutton"), object("ui", true, {settings})}}});
    }

    void call(const std::string& op) { t.world.sendMessage(t.object("ui"), op); }
    // orang, hantu, body, attackbutton, combatbutton, as 0/1 digits.
    std::string state() {
        std::string s;
        for (const char* id : {"orang", "hantu", "body", "attackbutton", "combatbutton"})
            s += shown(t, id) ? '1' : '0';
        return s;
    }

    TestWorld t;
};

TEST(GhostMode, StartsInHumanFormAndShowsTheSwitchButtonFromTheStoredKey) {
    struct Case {
        std::string name;
        json stored;
        bool authored;
        bool button;
    };
    // The authored state is the opposite of the expected one for 0 and 1, so these cases prove a
    // change. Values other than 0 and 1 leave the button alone, which is why 2 is tried both ways.
    const std::vector<Case> cases = {
        {"fresh store hides it", nullptr, true, false},
        {"0 hides it", 0, true, false},
        {"1 shows it", 1, false, true},
        {"2 leaves it shown as authored", 2, true, true},
        {"2 leaves it hidden as authored", 2, false, false},
        {"-1 leaves it as authored", -1, true, true},
    };
    for (const Case& c : cases) {
        Forms f(c.authored);
        if (!c.stored.is_null())
            f.t.world.prefs().setInt("Ghostmode", c.stored.get<int>());
        f.t.frames(1, dt);
        EXPECT_EQ(f.state(), "10111") << c.name << ": human form, the body shown";
        EXPECT_EQ(shown(f.t, "ghostbutton"), c.button) << c.name;
    }
}

TEST(GhostMode, GhostAndHumanSwitchFormsAndTheCombatButtons) {
    struct Case {
        std::vector<std::string> calls;
        std::string state; // orang, hantu, body, attackbutton, combatbutton
    };
    // Ghost toggles, so sending it twice returns to the start. Human from the ghost form brings
    // back the form and body but not the combat buttons, 10100; a second Human, now in human form,
    // shows those too.
    const std::vector<Case> cases = {
        {{"Ghost"}, "01000"},          {{"Ghost", "Ghost"}, "10111"},
        {{"Ghost", "Human"}, "10100"}, {{"Ghost", "Human", "Human"}, "10111"},
        {{"Human"}, "10111"},
    };
    for (const Case& c : cases) {
        Forms f;
        f.t.frames(1, dt);
        std::string calls;
        for (const std::string& op : c.calls) {
            f.call(op);
            calls += op + " ";
        }
        EXPECT_EQ(f.state(), c.state) << calls;
    }
}

TEST(GhostMode, NeitherFormShowingChangesNothingAndAMissingReferenceStopsTheSwitchThere) {
    Forms neither;
    neither.t.frames(1, dt);
    // Start has just hidden hantu, so this leaves both forms hidden with the body and buttons
    // still shown, 00111.
    neither.t.object("orang").setActive(false);
    for (const char* op : {"Ghost", "Human"}) {
        neither.call(op);
        EXPECT_EQ(neither.state(), "00111") << op;
    }

    Forms missing(true, json{{"hantu", nullptr}});
    missing.t.frames(1, dt);
    EXPECT_EQ(errorsWith("GhostMode on 'ui': hantu is not set"), 1) << "the start stops at hantu";
    EXPECT_FALSE(shown(missing.t, "orang")) << "nothing after the missing step";
    // The start stopped before showing orang, so the test shows it by hand; Ghost then takes the
    // path from human to ghost, hides orang and stops at hantu.
    missing.t.object("orang").setActive(true);
    missing.call("Ghost");
    EXPECT_EQ(errorsWith("GhostMode on 'ui': hantu is not set"), 2);
    EXPECT_FALSE(shown(missing.t, "orang")) << "what was done before the missing step stays done";
    EXPECT_TRUE(shown(missing.t, "attackbutton")) << "the steps after it are not done";
}

// The keyboard switch with the ghost flag stored as `flag` (null: fresh store).
struct PcForms {
    explicit PcForms(json flag) {
        t.world.input.loadBindings(json{{"buttons", {{"Ghost", {"g"}}}}}, "test bindings");
        // Written before the scene is loaded, so the flag is in place when the components start.
        if (!flag.is_null())
            t.world.prefs().setInt("Ghost", flag.get<int>());
        t.load({{"objects",
                 {object("orang", false), object("hantu"), object("ghostbutton"),
                  object("pc", true,
                         {{{"type", "GhostModePC"},
                           {"orang", "#orang"},
                           {"hantu", "#hantu"},
                           {"ghostbutton", "#ghostbutton"}}}),
                  object("ghost", true, {{{"type", "Hantumati"}, {"hilang", "#ghost"}}})}}});
        t.frames(1, dt);
    }

    // The frame after the release lets the button be seen as up, so a second call counts as a new
    // press.
    void press() {
        t.world.input.press("Ghost");
        t.frames(1, dt);
        t.world.input.release("Ghost");
        t.frames(1, dt);
    }
    // orang, hantu, ghostbutton.
    std::string state() {
        std::string s;
        for (const char* id : {"orang", "hantu", "ghostbutton"})
            s += shown(t, id) ? '1' : '0';
        return s;
    }

    TestWorld t;
};

TEST(GhostModePC, TheGhostButtonSwitchesFormsOnlyWhileTheGhostFlagIsExactly1) {
    struct Case {
        std::string name;
        json flag;
        bool switches;
    };
    for (const Case& c : {Case{"fresh store", nullptr, false}, Case{"flag 1", 1, true}, Case{"flag 2", 2, false},
                          Case{"flag -1", -1, false}}) {
        PcForms f(c.flag);
        EXPECT_EQ(f.state(), "101") << c.name << ": human form at start, the button as authored";
        f.t.frames(10, dt);
        EXPECT_EQ(f.state(), "101") << c.name << ": nothing without a press";
        f.press();
        EXPECT_EQ(f.state(), c.switches ? "011" : "101") << c.name;
        f.press();
        // Going back also hides ghostbutton, so the second press ends in 100 and not in the
        // starting 101.
        EXPECT_EQ(f.state(), c.switches ? "100" : "101") << c.name << ": the second press goes back";
    }
}

TEST(GhostModePC, DefeatingAGhostUnlocksTheSwitchAndHumanComesBackFromEitherForm) {
    PcForms f(nullptr);
    f.press();
    EXPECT_EQ(f.state(), "101");
    // Hantumati here uses its default key and value, Ghost and 1, which is the flag the switch
    // asks for. The next press works without a restart, so the flag is not just read at the start.
    f.t.world.sendMessage(f.t.object("ghost"), "Mokad");
    f.press();
    EXPECT_EQ(f.state(), "011");
    f.t.world.sendMessage(f.t.object("pc"), "Human");
    EXPECT_EQ(f.state(), "100");
    // Already in human form, so a repeated Human must leave the state as it is.
    f.t.world.sendMessage(f.t.object("pc"), "Human");
    EXPECT_EQ(f.state(), "100");
}

} // namespace
} // namespace hari::test

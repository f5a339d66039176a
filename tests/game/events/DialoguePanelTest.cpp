/*
 * Covers when a character's dialogue panel is shown and hidden. TalkingCharacter moves tagged
 * visitors through a trigger volume, so the panel follows physics contacts, while Panel opens and
 * closes it by message and checks it against the game clock. In both, the panel is a separate
 * object that starts inactive and is read through its active flag. Each test or case builds a new
 * world, so no visitor or running wait is carried over.
 */
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

// A talking character's volume at the origin with its panel, and visitors on kinematic bodies
// waiting well outside it.
struct TalkingCharacter {
    // The volume is 2 wide and centred on the origin, so it ends at x = -1 and x = 1. Two visitors
    // have the tag "Player" and one has "Enemy".
    TalkingCharacter() {
        t.load({{"objects",
                 {{{"id", "panel"}, {"active", false}},
                  {{"id", "talker"},
                   {"components",
                    {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}},
                     {{"type", "Dialog"}, {"Canvas", "#panel"}}}}},
                  visitor("player", "Player"),
                  visitor("friend", "Player"),
                  visitor("enemy", "Enemy")}}});
        t.frames(1);
    }

    // The body is kinematic and without gravity, so a visitor stays where a test puts it. At x =
    // -5 its half width of 0.25 leaves it far from the volume.
    static json visitor(const std::string& id, const std::string& tag) {
        return {{"id", id},
                {"tag", tag},
                {"position", {-5, 0, 0}},
                {"components",
                 {{{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}},
                  {{"type", "PhysicsBody"}, {"isKinematic", true}, {"useGravity", false}}}}};
    }

    // Moves a visitor into the volume or back out, then runs frames enough for physics steps.
    void step(const std::string& id, bool inside) {
        t.object(id).setPosition(inside ? math::Vec3(0, 0, 0) : math::Vec3(5, 0, 0));
        // Setting the position alone does not change the panel: the contact is found in a physics
        // step, so frames have to run before shown() is read.
        t.frames(3);
    }
    bool shown() { return t.object("panel").activeSelf(); }

    TestWorld t;
};

TEST(DialogPanel, ShowsWhileThePlayerStandsInsideAndIgnoresOthers) {
    TalkingCharacter c;
    c.step("enemy", true);
    EXPECT_FALSE(c.shown()) << "an enemy walking in";
    c.step("player", true);
    EXPECT_TRUE(c.shown()) << "the player walking in";
    c.step("enemy", false);
    EXPECT_TRUE(c.shown()) << "an enemy walking out";
    c.step("player", false);
    EXPECT_FALSE(c.shown()) << "the player walking out";
    c.step("player", true);
    EXPECT_TRUE(c.shown()) << "the player walking in again";
}

TEST(DialogPanel, TheFirstPlayerToLeaveHidesThePanelAndEveryEntryShowsIt) {
    TalkingCharacter c;
    c.step("player", true);
    c.step("friend", true);
    // The friend is still inside at this point, so a panel that counted its visitors would stay
    // open. It hides on the first exit instead, and the next entry shows it again.
    c.step("player", false);
    EXPECT_FALSE(c.shown()) << "hidden though another player is still inside";
    c.step("player", true);
    EXPECT_TRUE(c.shown());
}

// A Dialogue or Dialogues on "speaker" with its panel on an object of its own.
struct Panel {
    explicit Panel(const std::string& type) {
        t.load({{"objects",
                 {{{"id", "panel"}, {"active", false}},
                  {{"id", "speaker"}, {"components", {{{"type", type}, {"Canvas", "#panel"}}}}}}}});
    }

    // The time is a point on the world's clock and not a length, so the steps of a case must be in
    // rising order. A time already reached runs no frame.
    void runTo(double gameTime) {
        while (t.world.time.time < gameTime)
            t.frames(1);
    }
    void call(const char* operation) { t.world.sendMessage(t.object("speaker"), operation); }
    bool shown() { return t.object("panel").activeSelf(); }

    TestWorld t;
};

TEST(DialoguePanel, EveryOpeningHidesThePanelThreeSecondsLaterWhateverHappenedSince) {
    // The first four change something at their moment, and the last two only check the panel.
    enum class Act { Open, Close, Deactivate, Activate, Shown, Hidden };
    struct Step {
        double at;
        Act act;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // Each opening starts its own 3 s wait, and a later opening or closing does not cancel it.
    // Opened at 0 s and 2 s, the waits end at 3 s and 5 s. The checks at 2.9 s and 3.1 s leave
    // room for the length of a frame. In the last case the wait due at 3 s is dropped when the
    // speaker goes inactive. The check at 5.5 s also lies past 5 s, when a wait begun again at 2 s
    // would end.
    const std::vector<Case> cases{
        {"open alone", {{0, Act::Open}, {2.9, Act::Shown}, {3.1, Act::Hidden}}},
        {"opened again at 2 s: the first wait hides it at 3 s, the second changes nothing at 5 s",
         {{0, Act::Open}, {2, Act::Open}, {2.9, Act::Shown}, {3.1, Act::Hidden}, {5.1, Act::Hidden}}},
        {"closed at 1 s and opened at 2 s: the first wait still hides it at 3 s",
         {{0, Act::Open}, {1, Act::Close}, {1.5, Act::Hidden}, {2, Act::Open}, {2.5, Act::Shown}, {3.1, Act::Hidden}}},
        {"a wait ends without acting when the speaker goes inactive",
         {{0, Act::Open}, {1, Act::Deactivate}, {2, Act::Activate}, {5.5, Act::Shown}}},
    };
    for (const Case& c : cases) {
        Panel p("Dialogue");
        for (const Step& s : c.steps) {
            p.runTo(s.at);
            const std::string when = std::string(c.what) + ", at " + std::to_string(s.at) + " s";
            switch (s.act) {
            case Act::Open: p.call("OpenDialog"); break;
            case Act::Close: p.call("CloseDialog"); break;
            case Act::Deactivate: p.t.object("speaker").setActive(false); break;
            case Act::Activate: p.t.object("speaker").setActive(true); break;
            case Act::Shown: EXPECT_TRUE(p.shown()) << when; break;
            case Act::Hidden: EXPECT_FALSE(p.shown()) << when; break;
            }
        }
    }
}

TEST(DialoguePanel, DialoguesStaysOpenUntilClosed) {
    Panel p("Dialogues");
    p.call("OpenDialog");
    // Ten seconds are more than three times the wait after which a Dialogue hides its panel.
    p.runTo(10);
    EXPECT_TRUE(p.shown());
    p.call("CloseDialog");
    EXPECT_FALSE(p.shown());
}

TEST(DialoguePanel, AMissingPanelIsLoggedAndNothingElseHappens) {
    for (const char* type : {"Dialogue", "Dialogues"}) {
        TestWorld t;
        t.load({{"objects", {{{"id", "speaker"}, {"name", "Sign"}, {"components", {{{"type", type}}}}}}}});
        t.world.sendMessage(t.object("speaker"), "OpenDialog");
        // Runs past the 3 s at which a Dialogue would hide its panel, so a wait that used the
        // missing panel would show up here.
        t.run(3.5f);
        EXPECT_TRUE(logged(log::Level::Error, std::string(type) + " on 'Sign': Canvas is not set")) << type;
    }
}

} // namespace
} // namespace hari::test

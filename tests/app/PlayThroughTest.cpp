#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The bundled game played headless from its first scene, the way a player goes: the main
// menu's New Game, the first day's begin button, mother's lines confirmed with Fire1, the bed,
// the school gate, the street ghost beaten, the bus home; then a second start of the program
// on the same data folder continues the saved game and sleeps into the third day.
const json firstSession = json::parse(R"([
    {"t": 4.5, "click": "#newGameButton"},
    {"t": 10.5, "click": "#beginButton"},
    {"t": 15.4, "press": "Fire1"}, {"t": 15.45, "release": "Fire1"},
    {"t": 15.7, "press": "Fire1"}, {"t": 15.75, "release": "Fire1"},
    {"t": 16.2, "press": "Fire1"}, {"t": 16.25, "release": "Fire1"},
    {"t": 17.5, "call": "#bed/TeleporterSleep.Tele"},
    {"t": 19.5, "call": "#gate/Teleporter.Tele"},
    {"t": 20.1, "press": "Fire1"}, {"t": 21.4, "release": "Fire1"},
    {"t": 21.5, "call": "#busStop/Teleporter.Tele"}])");

const json secondSession = json::parse(R"([
    {"t": 4.5, "click": "#continueButton"},
    {"t": 11, "call": "#bed/TeleporterSleep.Tele"}])");

// The play-throughs by hand reach the game only as a player does: keys, the gamepad's buttons
// and stick, clicks of the mouse and taps of a finger at places on the screen, each place
// found in what the frame before drew. Each stage replays the hands from the splash up to its
// moment and reads the screen there.

/// The ways Hari walks. As each scene starts the camera stands behind him looking north, so
/// forward on the keys or the stick is north (+z) and right is east (+x).
enum class Way { North, South, East, West };

/// How a player reaches the game. The mouse-and-touch player walks with a finger on the
/// on-screen stick and taps the Check button and the dialogue box.
enum class Device { Keyboard, Gamepad, MouseAndTouch };

/// Hari's top walking speed, metres a second.
constexpr double walkSpeed = 6.0;
// The on-screen stick's centre as the game's interface draws it at 1280x720, and how far a
// finger pushes it: to its rim, half the drawn size.
constexpr std::array<double, 2> stickCentre{132.0, 588.0};
constexpr double stickReach = 96.0;
/// Long enough for the axes and the motor to come to rest, so each leg starts standing.
constexpr double settle = 0.35;

/// The first thing drawn whose text is `text`, or null.
const json* drawnText(const json& screen, const std::string& text) {
    for (const json& item : screen["drawn"])
        if (item.value("text", "") == text)
            return &item;
    return nullptr;
}

/// The first thing drawn from the object `id`, or null.
const json* drawnId(const json& screen, const std::string& id) {
    for (const json& item : screen["drawn"])
        if (item.value("id", "") == id)
            return &item;
    return nullptr;
}

/// The button drawn with the label `label`, or null.
const json* drawnButton(const json& screen, const std::string& label) {
    for (const json& item : screen["drawn"])
        if (item["kind"] == "Button" && item.value("text", "") == label)
            return &item;
    return nullptr;
}

/// True when `text` is drawn and can be read.
bool shows(const json& screen, const std::string& text) {
    const json* item = drawnText(screen, text);
    return item && (*item)["opacity"].get<double>() > 0.5;
}

/// Every text drawn, for failure messages.
std::string drawnTexts(const json& screen) {
    std::string all;
    for (const json& item : screen["drawn"])
        if (!item.value("text", "").empty())
            all += "\n  " + item["kind"].get<std::string>() + " \"" + item["text"].get<std::string>() + "\"";
    return all;
}

/// The middle of what was drawn, in screen pixels.
json middle(const json& item) {
    const json& r = item["rect"];
    return json::array({r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2});
}

/// Hari's position on the screen's scene, or nothing when there is no Hari.
std::optional<std::array<double, 3>> hari(const json& screen) {
    for (const json& o : screen["objects"])
        if (o["id"] == "player")
            return std::array<double, 3>{o["position"][0], o["position"][1], o["position"][2]};
    return std::nullopt;
}

/// A player's hands along a timeline from the start of the program: each thing done starts
/// where the last one ended.
class Hands {
public:
    Hands(Device device, double start) : device(device), t(start) {}

    /// Where the hands are: the end of the last thing done, in seconds from the start.
    double now() const { return t; }
    /// The timeline written so far.
    const json& steps() const { return timeline; }

    /// Does nothing for `seconds`.
    Hands& wait(double seconds) {
        t += seconds;
        return *this;
    }
    /// Does nothing until `time`, if it is still to come.
    Hands& until(double time) {
        t = std::max(t, time);
        return *this;
    }
    /// Holds the key (or gamepad button) of that name for `seconds`.
    Hands& hold(const std::string& key, double seconds) {
        put({{"press", key}, {"key", true}});
        t += seconds;
        put({{"release", key}, {"key", true}});
        return *this;
    }
    /// Presses and lets go of a key, then waits for the game to answer.
    Hands& press(const std::string& key) { return hold(key, 0.05).wait(0.35); }
    /// Walks `metres` one way and stands again.
    Hands& walk(Way way, double metres) {
        const double seconds = metres / walkSpeed;
        if (device == Device::Gamepad) {
            const bool sideways = way == Way::East || way == Way::West;
            const double push = way == Way::North || way == Way::East ? 1.0 : -1.0;
            const std::string stick = sideways ? "joystick x" : "joystick y";
            put({{"axis", stick}, {"value", push}});
            t += seconds;
            put({{"axis", stick}, {"value", 0}});
        } else if (device == Device::MouseAndTouch) {
            // A finger on the on-screen stick, pushed to its rim and held there.
            const double dx = way == Way::East ? stickReach : way == Way::West ? -stickReach : 0.0;
            const double dy = way == Way::South ? stickReach : way == Way::North ? -stickReach : 0.0;
            put({{"touch", {stickCentre[0], stickCentre[1]}}});
            put({{"drag", {stickCentre[0] + dx, stickCentre[1] + dy}}});
            t += seconds;
            put({{"lift", {stickCentre[0] + dx, stickCentre[1] + dy}}});
        } else {
            hold(way == Way::North ? "w" : way == Way::South ? "s" : way == Way::East ? "d" : "a", seconds);
        }
        return wait(settle);
    }
    /// Goes on with the dialogue line on `screen`: the first confirmation shows the whole line,
    /// the second closes it. A finger taps the dialogue box.
    Hands& confirmLine(const json& screen) {
        for (int i = 0; i < 2; ++i) {
            if (device == Device::MouseAndTouch) {
                const json* box = drawnId(screen, "dialogueBox");
                EXPECT_TRUE(box) << "no dialogue box to tap" << drawnTexts(screen);
                if (box)
                    tap(*box);
            } else {
                press(device == Device::Gamepad ? "joystick button 0" : "return");
            }
        }
        return wait(0.3);
    }
    /// Presses the button showing `label` on `screen`. The keyboard and the gamepad move the
    /// selection to it through the buttons drawn and confirm; the mouse clicks its middle.
    Hands& choose(const json& screen, const std::string& label) {
        const json* button = drawnButton(screen, label);
        EXPECT_TRUE(button && (*button)["takesInput"].get<bool>()) << label << drawnTexts(screen);
        if (!button)
            return *this;
        if (device == Device::MouseAndTouch) {
            put({{"click", middle(*button)}});
            return wait(0.4);
        }
        int selected = -1, target = -1, index = 0;
        for (const json& item : screen["drawn"]) {
            if (item["kind"] != "Button" || !item["takesInput"].get<bool>())
                continue;
            if (item.value("selected", false))
                selected = index;
            if (&item == button)
                target = index;
            ++index;
        }
        EXPECT_NE(selected, -1) << "no button has the keyboard's selection" << drawnTexts(screen);
        // Down goes forward through the buttons, up back; the pad's directions are buttons 10
        // (up) and 11 (down).
        const bool pad = device == Device::Gamepad;
        for (int at = std::max(selected, 0); at != target; at += target > at ? 1 : -1)
            press(target > at ? (pad ? "joystick button 11" : "down") : (pad ? "joystick button 10" : "up"));
        return press(pad ? "joystick button 0" : "return");
    }
    /// Acts on what Hari faces ("[e] Check").
    /// Acts on what the "[e] Check" prompt offers: E, the pad's right shoulder, or a tap on the
    /// on-screen Check button.
    Hands& check(const json& screen) {
        if (device == Device::Keyboard)
            return press("e");
        if (device == Device::Gamepad)
            return press("joystick button 5");
        const json* button = drawnId(screen, "gameController.checkButton");
        EXPECT_TRUE(button) << "no Check button to tap" << drawnTexts(screen);
        return button ? tap(*button) : *this;
    }
    /// Strikes for about `seconds`: Fire1 held, or the on-screen Fire button tapped again and
    /// again.
    Hands& strike(const json& screen, double seconds) {
        if (device != Device::MouseAndTouch)
            return hold(device == Device::Gamepad ? "joystick button 0" : "left ctrl", seconds);
        const json* fire = drawnId(screen, "gameController.fireButton");
        EXPECT_TRUE(fire) << "no Fire button to tap" << drawnTexts(screen);
        for (double end = t + seconds; fire && t < end;)
            tap(*fire, 0.1);
        return *this;
    }
    /// A finger's tap at the middle of what was drawn.
    Hands& tap(const json& item, double then = 0.4) {
        put({{"tap", middle(item)}});
        return wait(then);
    }

private:
    void put(json entry) {
        entry["t"] = t;
        timeline.push_back(std::move(entry));
    }

    Device device;
    double t;
    json timeline = json::array();
};

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running at once out of each
        // other's folders; removing the folder first clears what an earlier process with the same
        // id may have left.
        dir = fs::temp_directory_path() / ("hari-play-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays `steps` from the start scene (or `flags`' scene) for `seconds` on the data folder
    // `data` and returns the dump.
    json play(const json& steps, double seconds, const fs::path& data, const std::string& flags = "") {
        const fs::path timeline = dir / "steps.json", dump = dir / "dump.json", err = dir / "stderr.txt";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the program opens it.
        std::ofstream(timeline) << steps.dump();
        // to_string writes six decimals, so 21.45 becomes 21.450000. The shell splits the unquoted
        // `flags` into separate arguments; the paths are unquoted too, so they must hold no
        // spaces.
        const std::string command = std::string(HARI_BINARY) + " run --headless --seconds " + std::to_string(seconds) +
                                    " --input " + timeline.string() + " --dump " + dump.string() + " --data-dir " +
                                    data.string() + " " + flags + " >/dev/null 2>" + err.string() + " </dev/null";
        const int status = std::system(command.c_str());
        // system returns a wait status, not an exit code, so both macros are needed: a run ended
        // by a signal has no exit code to compare.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream in(dump);
        std::stringstream text;
        text << in.rdbuf();
        json d = json::parse(text.str(), nullptr, false);
        EXPECT_FALSE(d.is_discarded()) << command;
        // An error in the log fails the test even if the state it checks is right; the seconds in
        // the message tell which stage it was.
        for (const json& line : d.value("log", json::array()))
            EXPECT_NE(line.value("level", ""), "error") << seconds << " s: " << line.dump();
        return d;
    }

    // A fresh data folder that starts where `from` stopped, so each stage plays on its own copy.
    fs::path copyOf(const fs::path& from, const std::string& name) {
        const fs::path to = dir / name;
        fs::create_directories(to);
        // With `to` already there, a recursive copy puts the contents of `from` straight into it,
        // not into a subfolder. A `from` that does not exist gives an empty folder.
        if (fs::exists(from))
            fs::copy(from, to, fs::copy_options::recursive);
        return to;
    }

    // The screen as the hands leave it at their last moment, played from the splash on the
    // data folder `data` (a fresh one under the test's folder unless given).
    json look(const Hands& hands, const std::string& stage, const fs::path& data = {}) {
        SCOPED_TRACE(stage);
        return play(hands.steps(), hands.now(), data.empty() ? dir / stage : data);
    }

    void playsFromTheSplashToTheThirdDay(Device device);

    static const json* object(const json& d, const std::string& id) {
        for (const json& o : d["objects"])
            if (o["id"] == id)
                return &o;
        return nullptr;
    }
    static std::string text(const json& d, const std::string& id) {
        if (const json* o = object(d, id))
            for (const json& c : (*o)["components"])
                if (c["type"] == "Text")
                    return c.value("text", "");
        return {};
    }
    static const json& component(const json& d, const std::string& id, const std::string& type) {
        static const json none = json::object();
        if (const json* o = object(d, id))
            for (const json& c : (*o)["components"])
                if (c["type"] == type)
                    return c;
        return none;
    }
    static bool shown(const json& d, const std::string& id) {
        const json* o = object(d, id);
        return o && (*o)["activeInHierarchy"].get<bool>();
    }
    static bool drawnText(const json& d, const std::string& words) {
        for (const json& item : d.value("drawn", json::array()))
            if (item.value("text", "") == words)
                return true;
        return false;
    }
    static bool guiShows(const json& d, const std::string& label) {
        for (const json& item : d["gui"])
            if (item.value("text", "") == label)
                return true;
        return false;
    }
    static int prefInt(const json& d, const std::string& key) {
        return d["prefs"].contains(key) ? d["prefs"][key]["value"].get<int>() : 0;
    }
    static std::string prefString(const json& d, const std::string& key) {
        return d["prefs"].contains(key) ? d["prefs"][key]["value"].get<std::string>() : std::string();
    }

    fs::path dir;
};

TEST_F(PlayThrough, FromTheSplashThroughTwoSessionsToTheThirdDay) {
    // Each stage replays the first session up to its moment on a fresh store.
    const json menu = play(firstSession, 4, dir / "menu");
    EXPECT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(text(menu, "newGameButtonLabel"), "New Game");

    const json talk = play(firstSession, 15.2, dir / "talk");
    EXPECT_EQ(talk["scene"], "Home");
    EXPECT_EQ(prefInt(talk, "Day"), 1);
    EXPECT_EQ(text(talk, "dialogueText"), "Sudah pagi, Hari.") << "mother's first line is on screen";
    EXPECT_EQ((*object(talk, "dialogueBox"))["active"], true);
    EXPECT_EQ(prefString(talk, "sceneName"), "Home") << "home saves itself as the continue point";

    const json confirmed = play(firstSession, 17, dir / "confirmed");
    EXPECT_EQ((*object(confirmed, "dialogueBox"))["active"], false) << "both lines confirmed";

    const json fight = play(firstSession, 21.45, dir / "fight");
    EXPECT_EQ(fight["scene"], "City");
    EXPECT_EQ(prefInt(fight, "Day"), 2) << "the bed slept Hari into the next day";
    EXPECT_EQ(object(fight, "ghost"), nullptr) << "the street ghost is beaten";
    ASSERT_NE(object(fight, "player"), nullptr);
    EXPECT_EQ(prefString(fight, "sceneName"), "School") << "the school saved on the way";

    const fs::path store = dir / "store";
    const json home = play(firstSession, 23, store);
    EXPECT_EQ(home["scene"], "Home");
    EXPECT_EQ(prefInt(home, "Day"), 2);
    EXPECT_EQ(prefString(home, "sceneName"), "Home");

    // The program ends with the first session; the second starts over at the splash.
    const json continued = play(secondSession, 10, copyOf(store, "continued"));
    EXPECT_EQ(continued["scene"], "Home") << "Continue goes back to the saved scene";
    EXPECT_EQ(prefInt(continued, "Day"), 2);
    EXPECT_EQ((*object(continued, "homework"))["activeInHierarchy"], true) << "the second day's things are out";

    const json third = play(secondSession, 13, copyOf(store, "third"));
    EXPECT_EQ(third["scene"], "School");
    EXPECT_EQ(prefInt(third, "Day"), 3);
    EXPECT_EQ(text(third, "dayBoard"), "3");
    EXPECT_EQ((*object(third, "wednesdayArt"))["activeInHierarchy"], true) << "day 3 is a Wednesday";
}

// Fire1 pressed and released every 0.6 s from `from` to `to`: each press finishes the line
// being typed or closes the finished one.
json confirmations(double from, double to) {
    json steps = json::array();
    // From 3.2 to 7.5 this gives presses at 3.2, 3.8 and so on to 7.4, eight in all, each held for
    // 0.05 s. No press starts at or after `to`, so a caller can end them before a click or a
    // check.
    for (double t = from; t < to; t += 0.6) {
        steps.push_back({{"t", t}, {"press", "Fire1"}});
        steps.push_back({{"t", t + 0.05}, {"release", "Fire1"}});
    }
    return steps;
}

json joined(std::initializer_list<json> parts) {
    // Parts are appended without sorting, so in the notice board test the press at 3.2 s stands
    // after the call at 16.4 s in the list: the tests count on steps going by their "t", not by
    // position.
    json all = json::array();
    for (const json& part : parts)
        for (const json& step : part)
            all.push_back(step);
    return all;
}

TEST_F(PlayThrough, TheSchoolYardsNoticeBoardChoiceAndClueHunt) {
    // Hari walks up to the notice board and reads it with E, then Rani asks for help and he
    // says yes, and the three pages open the old wing.
    const json steps = joined({json::parse(R"([
        {"t": 0.2, "axis": "Vertical", "value": 1}, {"t": 0.75, "axis": "Vertical", "value": 0},
        {"t": 0.75, "axis": "Horizontal", "value": -1}, {"t": 1.45, "axis": "Horizontal", "value": 0},
        {"t": 1.5, "axis": "Vertical", "value": 1}, {"t": 2.3, "axis": "Vertical", "value": 0},
        {"t": 2.6, "press": "e"}, {"t": 2.65, "release": "e"},
        {"t": 8, "call": "#raniTalk/EventActivator.ActivateEvent"},
        {"t": 12.5, "click": "#choiceYes"},
        {"t": 16, "call": "#clue1/EventActivator.ActivateEvent"},
        {"t": 16.2, "call": "#clue2/EventActivator.ActivateEvent"},
        {"t": 16.4, "call": "#clue3/EventActivator.ActivateEvent"}])"),
                               confirmations(3.2, 7.5), confirmations(8.5, 12), confirmations(13, 15.5)});
    const std::string school = "--scene School";

    const json facing = play(steps, 2.5, dir / "facing", school);
    EXPECT_TRUE(guiShows(facing, "[e] Check")) << "the board is in reach";
    const json reading = play(steps, 3.1, dir / "reading", school);
    EXPECT_FALSE(guiShows(reading, "[e] Check")) << "the prompt hides while the event holds the player";
    EXPECT_TRUE(shown(reading, "dialogueBox"));

    // After the last press at 11.5 s and before the click on yes at 12.5 s, so the choice is still
    // open.
    const json asked = play(steps, 12.3, dir / "asked", school);
    EXPECT_EQ(text(asked, "dialogueText"), "Mau bantu aku mencari petunjuk?") << "the board was read, so Rani asks";
    EXPECT_TRUE(shown(asked, "choicePanel"));
    EXPECT_FALSE(shown(asked, "touchHints")) << "the controls hint hides while the choice is open";
    EXPECT_FALSE(shown(asked, "clueBeacons"));
    EXPECT_EQ(text(asked, "clueText"), "Clues Found: 0 / 3");

    const json open = play(steps, 17, dir / "open", school);
    EXPECT_EQ(text(open, "dialogueText"), "Terima kasih! Petunjuknya bersinar di halaman.");
    EXPECT_FALSE(shown(open, "choicePanel"));
    EXPECT_TRUE(shown(open, "helperBadge"));
    EXPECT_TRUE(shown(open, "clueBeacons")) << "saying yes lights the pages";
    EXPECT_EQ(text(open, "clueText"), "Clues Found: 3 / 3");
    EXPECT_TRUE(shown(open, "backDoor"));
    EXPECT_FALSE(shown(open, "backDoorBarrier"));
    EXPECT_EQ(object(open, "clue1"), nullptr) << "a page found is taken";
}

TEST_F(PlayThrough, EveryWayOutOfTheSchoolKeepsWhatWasEarnedForContinue) {
    // On day 2 in the school: a level and 70 points more (170 in all), the three pages, the old
    // wing open; then the player leaves one way or another, and a second start continues.
    const json earned = json::parse(R"([
        {"t": 1.0, "call": "#gameController.GameHUD/GameController.GainExperience", "args": [100]},
        {"t": 1.1, "call": "#gameController.GameHUD/GameController.GainExperience", "args": [70]},
        {"t": 1.2, "call": "#clue1/EventActivator.ActivateEvent"},
        {"t": 1.4, "call": "#clue2/EventActivator.ActivateEvent"},
        {"t": 1.6, "call": "#clue3/EventActivator.ActivateEvent"}])");
    struct Way {
        std::string name;
        json steps;
        double seconds;
    };
    const std::vector<Way> ways{
        {"the window closes", json::array(), 3},
        {"the pause menu's Main Menu", json::parse(R"([{"t": 2, "press": "Escape"}, {"t": 2.05, "release": "Escape"},
            {"t": 2.5, "click": "#gameController.mainMenuButton"}])"),
         9},
        {"the gate to the city", json::parse(R"([{"t": 2, "call": "#gate/Teleporter.Tele"}])"), 4},
    };
    const json cont = json::parse(R"([{"t": 4.5, "click": "#continueButton"}])");
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const fs::path store = dir / ("store-" + std::to_string(&way - ways.data()));
        play(joined({earned, way.steps}), way.seconds, store, "--scene School --pref Day=2");
        const json back = play(cont, 12, store);
        ASSERT_EQ(back["scene"], "School");
        const json& gc = component(back, "gameController.GameHUD", "GameController");
        EXPECT_EQ(gc["level"], 2);
        EXPECT_EQ(gc["currentExp"], 70.0);
        EXPECT_EQ(text(back, "gameController.levelValue"), "2");
        EXPECT_EQ(text(back, "gameController.expText"), "EXP: 70%");
        EXPECT_EQ(text(back, "clueText"), "Clues Found: 3 / 3");
        EXPECT_TRUE(shown(back, "backDoor")) << "the old wing stays open";
        EXPECT_FALSE(shown(back, "backDoorBarrier"));
        EXPECT_FALSE(shown(back, "clue1")) << "the pages found stay found";
        for (const char* words : {"EXP: 70%", "Clues Found: 3 / 3", "The old wing is open"})
            EXPECT_TRUE(drawnText(back, words)) << words;
        EXPECT_FALSE(drawnText(back, "Init Scene"));
        for (const json& line : back["log"])
            EXPECT_NE(line.value("text", ""), "No saved data found, starting with default values.");
    }
}

TEST_F(PlayThrough, ExperienceStoredAtTheIntegersLimitLevelsUpAtOnceAndTheHudShowsTheLevel) {
    const json gain = json::parse(R"([
        {"t": 1.0, "call": "#gameController.GameHUD/GameController.GainExperience", "args": [1]}])");
    const json after =
        play(gain, 1.5, dir / "store", "--scene School --pref Day=2 --pref PlayerLevel=3 --pref PlayerExp=2147483647");
    EXPECT_EQ(text(after, "gameController.levelValue"), "103") << "one gain fills at most 100 bars";
    EXPECT_TRUE(drawnText(after, "103"));
    EXPECT_TRUE(drawnText(after, "EXP: 0"));
    int levelUpLines = 0;
    for (const json& line : after["log"])
        levelUpLines += line.value("text", "").starts_with("Level Up!");
    EXPECT_EQ(levelUpLines, 1);
    EXPECT_EQ(after["prefs"]["PlayerLevel"]["value"], 103);
}

TEST_F(PlayThrough, TheOldWingGhostBeatenUnlocksTheGhostForm) {
    // Toward the old wing, where the ghost appears, then Fire1 again and again; G afterwards.
    const json steps = joined({json::parse(R"([
        {"t": 0.2, "axis": "Horizontal", "value": 1}, {"t": 1.8, "axis": "Horizontal", "value": 0},
        {"t": 1.8, "axis": "Vertical", "value": 1}, {"t": 3.0, "axis": "Vertical", "value": 0},
        {"t": 16.5, "press": "Ghost"}, {"t": 16.6, "release": "Ghost"}])"),
                               confirmations(5, 16)});
    const std::string school = "--scene School";
    // The walk ends at 3.0 s and the first Fire1 comes at 5 s, so the ghost is there and not yet
    // fought.
    const json appears = play(steps, 4, dir / "appears", school);
    EXPECT_TRUE(shown(appears, "schoolGhost")) << "the path to the old wing brings the ghost";
    EXPECT_EQ(prefInt(appears, "Bravery"), 0);

    const json beaten = play(steps, 17, dir / "beaten", school);
    EXPECT_EQ(object(beaten, "schoolGhost"), nullptr);
    EXPECT_EQ(prefInt(beaten, "Bravery"), 1);
    EXPECT_EQ(prefInt(beaten, "Ghost"), 1);
    EXPECT_GT(prefInt(beaten, "Money"), 0) << "the remains pay out";
    EXPECT_TRUE(shown(beaten, "hariGhostForm")) << "G turns Hari into his ghost form";
    EXPECT_FALSE(shown(beaten, "hariBody"));
    EXPECT_TRUE(shown(beaten, "ghostFormBadge"));
}

TEST_F(PlayThrough, TheDreamEndsInTheMorningWhenFacedAndStartsAgainWhenRunFrom) {
    const json lines = confirmations(3, 14);
    // Both copies hold the same 19 presses, 3.0 to 13.8 s, and part only at 14.5 s, so what the
    // `choosing` stage sees at 14.4 s holds for either.
    json face = lines, run = lines;
    face.push_back({{"t", 14.5}, {"click", "#faceButton"}});
    run.push_back({{"t", 14.5}, {"click", "#runButton"}});
    // Only the facing run gets these nine further presses, 15.0 to 19.8 s; `run` has no input
    // after its click.
    for (double t = 15; t < 20; t += 0.6) {
        face.push_back({{"t", t}, {"press", "Fire1"}});
        face.push_back({{"t", t + 0.05}, {"release", "Fire1"}});
    }
    const std::string dream = "--scene Event --pref Day=3";

    const json choosing = play(face, 14.4, dir / "choosing", dream);
    EXPECT_TRUE(shown(choosing, "dreamChoice"));
    EXPECT_EQ(text(choosing, "dialogueText"), "Aku tidak takut padamu!");

    const json morning = play(face, 24, dir / "faced", dream);
    EXPECT_EQ(morning["scene"], "Morning");
    EXPECT_EQ(prefInt(morning, "Day"), 4) << "the night passed";

    const json again = play(run, 17, dir / "ran", dream);
    EXPECT_EQ(again["scene"], "Event");
    EXPECT_FALSE(shown(again, "dreamChoice")) << "the dream has started over";
    int loads = 0;
    // The comparison adds 1 for each matching log line: the load at the start and the one that
    // starts the dream over make 2, which tells a real reload from a choice panel that merely
    // closed.
    for (const json& line : again["log"])
        loads += line.value("text", "") == "Scene 'Event' loaded";
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(prefInt(again, "Day"), 3);
}

// `play` itself does most of the checking: exit code, readable dump and a log without errors. A
// folder per scene keeps what one scene saves from reaching the next.
TEST_F(PlayThrough, EveryStorySceneRunsTenSecondsWithoutAnError) {
    for (const char* name : {"Splash", "MainMenu", "Menu", "LoadingScreen", "Start", "Event", "Home", "School",
                             "SchoolNight", "Morning", "Night", "City", "Clubbing"}) {
        SCOPED_TRACE(name);
        const json d = play(json::array(), 10, dir / (std::string("data-") + name), std::string("--scene ") + name);
        EXPECT_FALSE(d.value("scene", "").empty());
    }
}

TEST_F(PlayThrough, TheLevelListOpensHomeAndTheSchoolOnTheirOwnDayInANewStore) {
    // A newcomer may skip the first scenes: the level list's card, clicked where it is drawn,
    // opens the place on the day the story has it there, never on a day 0. Home is the first
    // day's, the school the second's.
    struct Level {
        std::string name, dayText, day;
    };
    for (const Level& level : {Level{"Home", "calendar", "1"}, Level{"School", "dayBoard", "2"}}) {
        SCOPED_TRACE(level.name);
        json steps = json::parse(R"([{"t": 0.5, "click": "#levelSelectButton"}])");
        const json list = play(steps, 1.4, dir / ("list-" + level.name), "--scene MainMenu");
        const json* card = nullptr;
        for (const json& item : list["drawn"])
            if (item.value("text", "") == level.name && item.value("id", "").find("levelName") != std::string::npos)
                card = &item;
        ASSERT_TRUE(card) << drawnTexts(list);
        steps.push_back({{"t", 1.5}, {"click", middle(*card)}});
        const json opened = play(steps, 12, dir / ("opened-" + level.name), "--scene MainMenu");
        ASSERT_EQ(opened["scene"], level.name);
        EXPECT_EQ(prefInt(opened, "Day"), std::stoi(level.day));
        const json* day = drawnId(opened, level.dayText);
        ASSERT_TRUE(day) << drawnTexts(opened);
        EXPECT_EQ((*day)["text"], level.day);
    }
}

// From anywhere in Hari's room onto the bed, which sleeps to the next day: up to the back wall,
// back to the bed's row and across onto it.
Hands& toTheBed(Hands& hands) { return hands.walk(Way::North, 8).walk(Way::South, 4.5).walk(Way::East, 2).wait(0.3); }

// Where Hari stands, for the message of a check that fails after a walk.
std::string whereHari(const json& screen) {
    const auto at = hari(screen);
    return at ? "Hari at (" + std::to_string((*at)[0]) + ", " + std::to_string((*at)[2]) + ")" : "no Hari";
}

// The first two days as a player plays them with `device`, checking the screen at each stage:
// New Game, mother's lines, the bed, the notice board, Rani's question, the pages; the program
// ends there, and a second start continues the saved game through the old wing's ghost, the
// city's bus home and the bed into the school of the third day.
void PlayThrough::playsFromTheSplashToTheThirdDay(Device device) {
    Hands hands(device, 4.4);
    const json menu = look(hands, "menu");
    ASSERT_EQ(menu["scene"], "MainMenu");
    EXPECT_TRUE(shows(menu, "New Game")) << drawnTexts(menu);
    EXPECT_TRUE(shows(menu, "Continue")) << drawnTexts(menu);

    hands.choose(menu, "New Game").until(10.4);
    const json start = look(hands, "start");
    ASSERT_EQ(start["scene"], "Start");
    EXPECT_TRUE(shows(start, "Day 1")) << drawnTexts(start);

    // Home: mother wakes Hari; each line is read to its end, then closed.
    hands.choose(start, "Begin").until(15.5);
    const json wakeUp = look(hands, "wake-up");
    ASSERT_EQ(wakeUp["scene"], "Home");
    EXPECT_TRUE(shows(wakeUp, "Sudah pagi, Hari.")) << drawnTexts(wakeUp);
    EXPECT_TRUE(shows(wakeUp, "Ibu")) << "the speaker's name" << drawnTexts(wakeUp);
    EXPECT_TRUE(shows(wakeUp, "Listen to mother")) << "the goal" << drawnTexts(wakeUp);
    hands.confirmLine(wakeUp).confirmLine(wakeUp);
    const json awake = look(hands, "awake");
    EXPECT_FALSE(drawnId(awake, "dialogueBox")) << "both lines confirmed" << drawnTexts(awake);
    EXPECT_TRUE(shows(awake, "Go to bed: walk onto it")) << drawnTexts(awake);

    // Into the bed, which sleeps to the next day at school.
    toTheBed(hands);
    const json school = look(hands, "school");
    ASSERT_EQ(school["scene"], "School") << whereHari(awake);
    EXPECT_EQ(prefInt(school, "Day"), 2);
    EXPECT_TRUE(shows(school, "Clues Found: 0 / 3")) << drawnTexts(school);
    EXPECT_TRUE(shows(school, "The old wing is locked")) << drawnTexts(school);
    EXPECT_TRUE(shows(school, "Read the notice board: press E")) << drawnTexts(school);
    EXPECT_FALSE(shows(school, "Init Scene")) << "no notice meant for developers";

    // Up to the notice board, and E reads it.
    hands.walk(Way::West, 5).walk(Way::North, 6);
    const json board = look(hands, "board");
    EXPECT_TRUE(shows(board, "[e] Check")) << whereHari(board) << drawnTexts(board);
    hands.check(board);
    const json notice = look(hands, "notice");
    EXPECT_TRUE(drawnId(notice, "dialogueBox")) << drawnTexts(notice);
    EXPECT_TRUE(shows(notice, "Hari")) << "Hari reads it out" << drawnTexts(notice);
    hands.confirmLine(notice).confirmLine(notice);

    // Rani in her corner asks for help, having heard the board was read.
    hands.walk(Way::East, 8.5).walk(Way::South, 1).confirmLine(notice).confirmLine(notice);
    const json asked = look(hands, "asked");
    EXPECT_TRUE(shows(asked, "Help Rani find the clues?")) << whereHari(asked) << drawnTexts(asked);
    EXPECT_TRUE(shows(asked, "Nanti saja")) << drawnTexts(asked);
    hands.choose(asked, "Ayo!").confirmLine(notice);

    // The three torn pages, east, west and north-west of the yard.
    hands.walk(Way::East, 4.5).walk(Way::South, 3.5);
    hands.walk(Way::West, 16).walk(Way::North, 3);
    hands.walk(Way::West, 3).walk(Way::North, 11);
    const fs::path store = dir / "store";
    const json pages = look(hands, "pages", store);
    EXPECT_TRUE(shows(pages, "Clues Found: 3 / 3")) << whereHari(pages) << drawnTexts(pages);
    EXPECT_TRUE(shows(pages, "The old wing is open")) << drawnTexts(pages);
    EXPECT_TRUE(shows(pages, "Rani is helping you")) << "she heard yes" << drawnTexts(pages);
    EXPECT_FALSE(shows(pages, "Ayo!")) << drawnTexts(pages);

    // The program ends; the next start continues the saved game.
    Hands again(device, 4.4);
    const json menuAgain = look(again, "menu-again", copyOf(store, "menu-again"));
    again.choose(menuAgain, "Continue").until(9.9);
    const json continued = look(again, "continued", copyOf(store, "continued"));
    ASSERT_EQ(continued["scene"], "School");
    EXPECT_EQ(prefInt(continued, "Day"), 2);
    EXPECT_TRUE(shows(continued, "Clues Found: 3 / 3")) << "the pages stay found" << drawnTexts(continued);
    EXPECT_TRUE(shows(continued, "The old wing is open")) << drawnTexts(continued);
    EXPECT_TRUE(shown(continued, "backDoor")) << "the old wing's door stays open";

    // The path to the old wing brings its ghost, beaten with Fire1.
    again.walk(Way::East, 10).walk(Way::North, 7.5).wait(0.5).walk(Way::North, 0.6);
    const json ghost = look(again, "ghost", copyOf(store, "ghost"));
    EXPECT_TRUE(shown(ghost, "schoolGhost")) << whereHari(ghost);
    EXPECT_TRUE(shows(ghost, "Old Wing Ghost")) << "its health panel" << drawnTexts(ghost);
    again.strike(ghost, 6).wait(0.3);
    const json beaten = look(again, "beaten", copyOf(store, "beaten"));
    EXPECT_EQ(object(beaten, "schoolGhost"), nullptr) << "the ghost is beaten";
    EXPECT_EQ(prefInt(beaten, "Bravery"), 1);
    EXPECT_TRUE(shows(beaten, "EXP: 20%")) << drawnTexts(beaten);
    EXPECT_TRUE(shows(beaten, "Ghost defeated! Bravery +1, EXP +20, Money +20")) << drawnTexts(beaten);

    // Out of the gate to the city (what is left of the last step is walked there), where the
    // bus stop is a few steps east and one back.
    again.walk(Way::North, 4).walk(Way::West, 10).walk(Way::North, 3.5);
    const json city = look(again, "city", copyOf(store, "city"));
    ASSERT_EQ(city["scene"], "City") << whereHari(beaten);
    again.walk(Way::East, 5).walk(Way::South, 2);
    const json home = look(again, "home", copyOf(store, "home"));
    ASSERT_EQ(home["scene"], "Home") << whereHari(city);
    EXPECT_EQ(prefInt(home, "Day"), 2);

    // Mother woke him this morning, before the program ended: the continued story knows it, so
    // no line waits, and the bed is next.
    EXPECT_FALSE(drawnId(home, "dialogueBox")) << drawnTexts(home);
    toTheBed(again);
    const json third = look(again, "third", copyOf(store, "third"));
    ASSERT_EQ(third["scene"], "School") << whereHari(home);
    EXPECT_EQ(prefInt(third, "Day"), 3);
    const json* day = drawnId(third, "dayBoard");
    ASSERT_TRUE(day) << drawnTexts(third);
    EXPECT_NE((*day)["text"].get<std::string>().find('3'), std::string::npos) << drawnTexts(third);
    EXPECT_TRUE(shows(third, "EXP: 20%")) << "the experience came along" << drawnTexts(third);
    EXPECT_EQ(prefInt(third, "Money"), 20);
}

TEST_F(PlayThrough, ByKeyboardFromTheSplashToTheThirdDay) { playsFromTheSplashToTheThirdDay(Device::Keyboard); }

TEST_F(PlayThrough, ByMouseAndTouchFromTheSplashToTheThirdDay) {
    playsFromTheSplashToTheThirdDay(Device::MouseAndTouch);
}

TEST_F(PlayThrough, ByGamepadFromTheSplashToTheThirdDay) {
    // The first button presses the menus' buttons, goes on with the lines and strikes; the
    // left stick walks; the right shoulder reads the notice board. Rani is left alone.
    Hands pad(Device::Gamepad, 4.4);
    const json menu = look(pad, "menu");
    pad.choose(menu, "New Game").until(10.4);
    const json start = look(pad, "start");
    ASSERT_EQ(start["scene"], "Start");
    pad.choose(start, "Begin").until(14.5);
    const json wakeUp = look(pad, "wake-up");
    ASSERT_EQ(wakeUp["scene"], "Home");
    pad.confirmLine(wakeUp).confirmLine(wakeUp);
    const json awake = look(pad, "awake");
    EXPECT_FALSE(drawnId(awake, "dialogueBox")) << "both lines confirmed" << drawnTexts(awake);

    toTheBed(pad);
    const json school = look(pad, "school");
    ASSERT_EQ(school["scene"], "School") << whereHari(awake);
    EXPECT_EQ(prefInt(school, "Day"), 2);
    pad.walk(Way::West, 5).walk(Way::North, 6);
    const json board = look(pad, "board");
    EXPECT_TRUE(shows(board, "[e] Check")) << whereHari(board) << drawnTexts(board);
    pad.check(board);
    const json notice = look(pad, "notice");
    EXPECT_TRUE(drawnId(notice, "dialogueBox")) << drawnTexts(notice);
    pad.confirmLine(notice).confirmLine(notice);

    // East past Rani's corner, north onto the old wing's path, and the ghost ahead.
    pad.walk(Way::East, 15).walk(Way::North, 2);
    const json ghost = look(pad, "ghost");
    EXPECT_TRUE(shown(ghost, "schoolGhost")) << whereHari(ghost);
    pad.strike(ghost, 6).wait(0.3);
    const json beaten = look(pad, "beaten");
    EXPECT_EQ(object(beaten, "schoolGhost"), nullptr) << "the ghost is beaten";
    EXPECT_TRUE(shows(beaten, "Ghost defeated! Bravery +1, EXP +20, Money +20")) << drawnTexts(beaten);

    // The gate, the city's bus stop, and mother has said her lines in this run already.
    pad.walk(Way::North, 4).walk(Way::West, 10).walk(Way::North, 3.5).walk(Way::East, 5).walk(Way::South, 2);
    const json home = look(pad, "home");
    ASSERT_EQ(home["scene"], "Home") << whereHari(home);
    toTheBed(pad);
    const json third = look(pad, "third");
    ASSERT_EQ(third["scene"], "School") << whereHari(home);
    EXPECT_EQ(prefInt(third, "Day"), 3);
    EXPECT_TRUE(shows(third, "EXP: 20%")) << drawnTexts(third);
}

} // namespace

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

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
    {"t": 15.0, "press": "Fire1"}, {"t": 15.05, "release": "Fire1"},
    {"t": 15.5, "press": "Fire1"}, {"t": 15.55, "release": "Fire1"},
    {"t": 15.8, "press": "Fire1"}, {"t": 15.85, "release": "Fire1"},
    {"t": 17.5, "call": "#bed/TeleporterSleep.Tele"},
    {"t": 19.5, "call": "#gate/Teleporter.Tele"},
    {"t": 20.1, "press": "Fire1"}, {"t": 21.4, "release": "Fire1"},
    {"t": 21.5, "call": "#busStop/Teleporter.Tele"}])");

const json secondSession = json::parse(R"([
    {"t": 4.5, "click": "#continueButton"},
    {"t": 11, "call": "#bed/TeleporterSleep.Tele"}])");

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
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
        std::ofstream(timeline) << steps.dump();
        const std::string command = std::string(HARI_BINARY) + " run --headless --seconds " + std::to_string(seconds) +
                                    " --input " + timeline.string() + " --dump " + dump.string() + " --data-dir " +
                                    data.string() + " " + flags + " >/dev/null 2>" + err.string() + " </dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream in(dump);
        std::stringstream text;
        text << in.rdbuf();
        json d = json::parse(text.str(), nullptr, false);
        EXPECT_FALSE(d.is_discarded()) << command;
        for (const json& line : d.value("log", json::array()))
            EXPECT_NE(line.value("level", ""), "error") << seconds << " s: " << line.dump();
        return d;
    }

    // A fresh data folder that starts where `from` stopped, so each stage plays on its own copy.
    fs::path copyOf(const fs::path& from, const std::string& name) {
        const fs::path to = dir / name;
        fs::create_directories(to);
        if (fs::exists(from))
            fs::copy(from, to, fs::copy_options::recursive);
        return to;
    }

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

    const json talk = play(firstSession, 14.5, dir / "talk");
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
    for (double t = from; t < to; t += 0.6) {
        steps.push_back({{"t", t}, {"press", "Fire1"}});
        steps.push_back({{"t", t + 0.05}, {"release", "Fire1"}});
    }
    return steps;
}

json joined(std::initializer_list<json> parts) {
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
            {"t": 2.5, "call": "#gameController.canvas/PauseController.MainMenu"}])"), 9},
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
        EXPECT_EQ(text(back, "gameController.messageLine"), "");
        for (const json& line : back["log"])
            EXPECT_NE(line.value("text", ""), "No saved data found, starting with default values.");
    }
}

TEST_F(PlayThrough, TheOldWingGhostBeatenUnlocksTheGhostForm) {
    // Toward the old wing, where the ghost appears, then Fire1 again and again; G afterwards.
    const json steps = joined({json::parse(R"([
        {"t": 0.2, "axis": "Horizontal", "value": 1}, {"t": 1.8, "axis": "Horizontal", "value": 0},
        {"t": 1.8, "axis": "Vertical", "value": 1}, {"t": 3.0, "axis": "Vertical", "value": 0},
        {"t": 16.5, "press": "Ghost"}, {"t": 16.6, "release": "Ghost"}])"),
                               confirmations(5, 16)});
    const std::string school = "--scene School";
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
    json face = lines, run = lines;
    face.push_back({{"t", 14.5}, {"click", "#faceButton"}});
    run.push_back({{"t", 14.5}, {"click", "#runButton"}});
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
    for (const json& line : again["log"])
        loads += line.value("text", "") == "Scene 'Event' loaded";
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(prefInt(again, "Day"), 3);
}

TEST_F(PlayThrough, EveryStorySceneRunsTenSecondsWithoutAnError) {
    for (const char* name : {"Splash", "MainMenu", "Menu", "LoadingScreen", "Start", "Event", "Home", "School",
                             "SchoolNight", "Morning", "Night", "City", "Clubbing"}) {
        SCOPED_TRACE(name);
        const json d = play(json::array(), 10, dir / (std::string("data-") + name), std::string("--scene ") + name);
        EXPECT_FALSE(d.value("scene", "").empty());
    }
}

} // namespace

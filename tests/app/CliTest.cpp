/*
 * Drives the `hari` command from outside and checks what a user sees: exit codes, stdout, stderr
 * and the JSON dump of the final state. Each test writes its input files into a scratch folder,
 * starts the program through the shell with `hari()`, and reads the captured output or the dump.
 * The program keeps its store in a data folder, which is the state that runs within one test
 * share; tests either rely on that or delete the folder between cases. Input timelines stand in
 * for a player, so whole scenes can be played without a window.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Captured output of one child process. The code is -1 if it did not end by a normal exit, so such
// an end never equals an expected code.
struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

/// A fresh folder per test, removed afterwards.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the folder unique among tests running side by side.
        dir = fs::temp_directory_path() / ("hari-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Passes `args` through the shell, with stdin closed off by /dev/null. It adds no store folder
    // by itself: a command that plays a run should include `data()`, so that the test reads and
    // writes only its own store. Both output files are overwritten by each call.
    Result hari(const std::string& args) {
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        const std::string command =
            std::string(HARI_BINARY) + " " + args + " >" + out.string() + " 2>" + err.string() + " </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
    }

    // Returns an empty string for a file that cannot be opened, so a dump that was never written
    // makes the JSON parser throw instead of passing unnoticed.
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Puts an input file into the scratch folder and returns its path for the command line.
    // Writing the same name again replaces the earlier text, which the loops below rely on.
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = dir / name;
        std::ofstream(file) << text;
        return file;
    }

    // This and `data()` begin with a space so that they can be appended directly after a command
    // word.
    std::string good() const { return std::string(" --scenes ") + HARI_FIXTURES_DIR + "/cli/good"; }
    std::string data() const { return " --data-dir " + (dir / "data").string(); }

    // Plays a headless run on the good fixture and returns its dump. Successive calls in a test
    // share the store. `args` comes last and may add further flags, but not another --dump.
    nlohmann::json dumpOf(const std::string& args) {
        const fs::path dump = dir / "dump.json";
        Result r = hari("run --headless" + good() + data() + " --dump " + dump.string() + " " + args);
        // ASSERT would need a function returning void, so a bad exit is recorded here and the
        // parsing goes on regardless.
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(read(dump));
    }

    fs::path dir;
};

TEST_F(CliTest, BadArgumentsGiveOneLineAndExitTwo) {
    // The second entry has no time, which makes it the faulty one; the message must say "entry 1"
    // because entries are counted from 0.
    const std::string timeline = write("steps.json", R"([{"t": 0, "press": "Fire1"}, {"press": "Jump"}])").string();
    const std::string notJson = write("broken.json", "[{").string();
    // A tap needs both coordinates and a click needs numbers, so these two files parse as JSON and
    // fail on the shape of the entry.
    const std::string badTap = write("tap.json", R"([{"t": 0, "tap": [640]}])").string();
    const std::string badClick = write("click.json", R"([{"t": 0, "click": [640, "x"]}])").string();
    // None of these asks for a headless run, so each refusal has to come while arguments and input
    // are being read, before a window is of use.
    const std::vector<std::string> cases{"run --bogus",
                                         "run --seconds 1 --frames 3",
                                         "run --input " + (dir / "none.json").string(),
                                         "run --dt -1",
                                         "run --dt nan",
                                         "run --seconds inf",
                                         "run" + good() + data() + " --input " + timeline,
                                         "run" + good() + data() + " --input " + notJson,
                                         "run" + good() + data() + " --pref Day=three",
                                         "run" + good() + data() + " --pref =3",
                                         "run" + good() + data() + " --input " + badTap,
                                         "run" + good() + data() + " --input " + badClick,
                                         "run --fps 45",
                                         "run --screen 10x10",
                                         "run --screen 1280",
                                         "run --safe-area 1,2,3",
                                         "run --safe-area 1,2,3,-4",
                                         "frobnicate"};
    for (const std::string& args : cases) {
        Result r = hari(args);
        EXPECT_EQ(r.code, 2) << args;
        // One newline means a single line of error, without usage text or a second message.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
    EXPECT_NE(hari("run" + good() + data() + " --input " + timeline).err.find("entry 1"), std::string::npos);
}

// A scene that does not exist is a load error, exit 1, unlike the wrong arguments above, which
// exit with 2.
TEST_F(CliTest, UnknownSceneExitsOne) {
    Result r = hari("run --headless" + good() + data() + " --scene Nowhere --frames 1");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Nowhere"), std::string::npos);
}

TEST_F(CliTest, TheStoredQualityLevelChoosesThePresetAtStartUpOverTheRequestedOne) {
    struct Case {
        std::string args;
        int preset;
    };
    // The stored level is not itself the preset number: 4 selects preset 4 but 1 selects preset 2.
    // The third case shows the stored 4 winning over --quality 5, while the second shows the flag
    // counting when nothing is stored.
    for (const Case& c : {Case{"", 1}, Case{"--quality 5", 5}, Case{"--quality 5 --pref QualityLevel=4", 4},
                          Case{"--pref QualityLevel=1", 2}}) {
        // --pref writes to the store, so without this a level from one case would decide the next.
        fs::remove_all(dir / "data");
        const nlohmann::json d = dumpOf("--frames 1 " + c.args);
        EXPECT_EQ(d["render"]["quality"]["level"], c.preset) << c.args;
    }
}

TEST_F(CliTest, DumpShowsSceneObjectsPrefsRenderAndLog) {
    // The three ways to give a value: a bare number is stored as an int, "f:" makes a float and
    // "s:" a string.
    nlohmann::json d = dumpOf("--frames 3 --pref Day=3 --pref Speed=f:1.5 --pref sceneName=s:Room");
    EXPECT_EQ(d["scene"], "Room");
    EXPECT_EQ(d["frame"], 3);
    // Comparing the whole object checks the kind along with the value, and also that no further
    // members appear.
    EXPECT_EQ(d["prefs"]["Day"], (nlohmann::json{{"kind", "int"}, {"value", 4}}));
    EXPECT_EQ(d["prefs"]["Speed"], (nlohmann::json{{"kind", "float"}, {"value", 1.5}}));
    EXPECT_EQ(d["prefs"]["sceneName"], (nlohmann::json{{"kind", "string"}, {"value", "Room"}}));
    EXPECT_EQ(d["render"]["fog"]["mode"], "Linear");
    EXPECT_EQ(d["render"]["sky"], "DaySky");
    EXPECT_EQ(d["render"]["cameraFarClip"], 250.0);
    const auto& objects = d["objects"];
    // Returns a copy of the object with that id, or a null value if there is none. Indexing the
    // null value gives null again, so a missing object fails the comparison instead of ending the
    // test program.
    auto find = [&](const std::string& id) {
        for (const auto& o : objects)
            if (o["id"] == id)
                return o;
        return nlohmann::json();
    };
    // The day was 3 when the switch started, so the special object shows; the day counter
    // then made it 4.
    EXPECT_EQ(find("special")["active"], true);
    EXPECT_EQ(find("usual")["active"], false);
    EXPECT_EQ(find("switch")["components"][0]["type"], "SetActiveDay");
    // References to objects are dumped as "#" and the id, the same form that timeline calls use.
    EXPECT_EQ(find("switch")["components"][0]["pref1"], "#special");
    EXPECT_EQ(find("switch")["components"][0]["hari"], 3);
    EXPECT_TRUE(d["log"].is_array());
    // The order matters: the quality level is applied before the first scene loads, so its line
    // comes first in the log.
    EXPECT_EQ(d["log"][0]["text"], "Quality Level set to: VeryLow") << "a fresh store's choice is applied at start-up";
    EXPECT_EQ(d["log"][1]["text"], "Scene 'Room' loaded");
}

TEST_F(CliTest, TimelineCallsOperationsAndLoadsByName) {
    // Only the first call can work. "usual" exists but has no ChangeDay, and "ghost" does not
    // exist, yet both give the same message. Entries may be timed in seconds or by frame number.
    const fs::path steps = write("steps.json", R"([
        {"t": 0.05, "call": "#days/ChangeDay.GantiHari"},
        {"frame": 10, "call": "#usual/ChangeDay.GantiHari"},
        {"frame": 11, "call": "#ghost/ChangeDay.GantiHari"}])");
    const fs::path dump = dir / "dump.json";
    const Result r = hari("run --headless" + good() + data() + " --dump " + dump.string() + " --seconds 0.5 --input " +
                          steps.string());
    EXPECT_EQ(r.code, 2) << "the entries that could not run fail the run, which still plays to its end";
    EXPECT_NE(r.err.find("2 timeline entries could not run"), std::string::npos) << r.err;
    nlohmann::json d = nlohmann::json::parse(read(dump));
    // One step comes from the day counter as Room starts and one from the call at 0.05 seconds,
    // which makes 2. The failed calls add nothing.
    EXPECT_EQ(d["prefs"]["Day"]["value"], 2);
    std::string log = d["log"].dump();
    EXPECT_NE(log.find("no ChangeDay on an object with id 'usual'"), std::string::npos);
    EXPECT_NE(log.find("no ChangeDay on an object with id 'ghost'"), std::string::npos);
}

// What a call can be told without the scene (its class, operation and argument kinds) refuses
// the timeline as it is read, before anything plays; only the object waits for the run.
TEST_F(CliTest, CallsThatCanNeverRunRefuseTheTimelineAsItIsRead) {
    // Pairs of a faulty entry and a part of its message. They cover an unknown class, an unknown
    // operation, an argument too many, one of the wrong kind and one missing.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"t": 1, "call": "#days/NoSuchClass.GantiHari"})", "entry 1: \"call\": no component class 'NoSuchClass'"},
        {R"({"t": 1, "call": "#days/ChangeDay.NoSuchOperation"})", "ChangeDay has no operation 'NoSuchOperation'"},
        {R"({"t": 1, "call": "#days/ChangeDay.GantiHari", "args": [2]})", "ChangeDay.GantiHari takes no argument"},
        {R"({"t": 1, "call": "#hud/GameController.GainExperience", "args": ["lots"]})",
         "GameController.GainExperience takes an int argument"},
        {R"({"t": 1, "call": "#hud/GameController.GainExperience"})",
         "GameController.GainExperience takes an int argument"},
    };
    for (const auto& [entry, error] : cases) {
        // The faulty entry stands behind a valid one, so the timeline must be refused as a whole,
        // with the fault reported at index 1, instead of playing up to it.
        const fs::path steps = write("steps.json", R"([{"t": 0, "call": "#days/ChangeDay.GantiHari"}, )" + entry + "]");
        const Result r = hari("run --headless" + good() + data() + " --frames 2 --input " + steps.string());
        EXPECT_EQ(r.code, 2) << entry << "\n" << r.err;
        EXPECT_NE(r.err.find(error), std::string::npos) << entry << "\n" << r.err;
        EXPECT_EQ(r.err.find("loaded"), std::string::npos) << "nothing plays: " << r.err;
    }
}

TEST_F(CliTest, StoreOutlivesTheRun) {
    // Room's day counter adds one as it starts; Hall has none.
    dumpOf("--frames 1 --pref Day=7");
    // A second process on the same data folder. Hall changes nothing, so the 8 that it reads, 7
    // plus Room's step, can only have come from disk.
    nlohmann::json d = dumpOf("--frames 1 --scene Hall");
    EXPECT_EQ(d["prefs"]["Day"]["value"], 8);
    EXPECT_EQ(d["scene"], "Hall");
}

TEST_F(CliTest, ValidateReportsEveryErrorWithFileObjectAndField) {
    // The folder holds several faults in different files, and all the messages below must come
    // from this one run: the check may not stop at the first error.
    Result bad = hari(std::string("validate ") + HARI_FIXTURES_DIR + "/cli/bad");
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("scene 'Missing' has no file"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("Broken.json: object 'a', field 'components[0].type': unknown component type 'NoSuchThing'"),
              std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find("object 'b', field 'SetActiveDay.hari': expected an integer"), std::string::npos);
    EXPECT_NE(bad.err.find("object 'c', field 'SetActiveDay.pref0': no object with id 'nobody'"), std::string::npos);
    EXPECT_NE(bad.err.find("object 'd', field 'TemplateInstance.overrides': 'Sign': 'Text.colour': Text has no field"),
              std::string::npos)
        << bad.err;
    EXPECT_NE(
        bad.err.find("Figures.json: object 'gone', field 'ModelRenderer.model': assets/models/Gone.glb: no such file"),
        std::string::npos)
        << bad.err;
    EXPECT_NE(
        bad.err.find("object 'outside', field 'ModelRenderer.model': assets/models/../Hari.glb: must name a file"),
        std::string::npos);
    // Guards against a false alarm: a model that can be read must not be reported beside the
    // broken ones.
    EXPECT_EQ(bad.err.find("object 'hari'"), std::string::npos) << "the bundled figure reads well";
    // An id or a type that is not a string is reported, not thrown out of the model check.
    EXPECT_NE(
        bad.err.find("Broken.json: object '[4]', field 'ModelRenderer.model': assets/models/Gone.glb: no such file"),
        std::string::npos)
        << bad.err;

    Result good = hari(std::string("validate ") + HARI_FIXTURES_DIR + "/cli/good");
    EXPECT_EQ(good.code, 0) << good.err;
    // The summary goes to stdout, while errors and warnings go to stderr.
    EXPECT_NE(good.out.find("2 scene(s) and 1 template(s)"), std::string::npos) << good.out;
}

TEST_F(CliTest, ValidateWarnsOfEveryComponentClassNoSceneUses) {
    Result good = hari(std::string("validate ") + HARI_FIXTURES_DIR + "/cli/good");
    EXPECT_EQ(good.code, 0) << good.err;
    // Matches the full warning with the quotes around the name and the line end, so a class whose
    // name merely contains another's cannot match by accident.
    const auto warned = [&](const std::string& name) {
        return good.err.find("warning: component class '" + name + "' is used by no scene or template\n") !=
               std::string::npos;
    };
    // Classes of the engine, the kits and the game alike; a class only a template places counts as used.
    for (const char* unused : {"Pintu", "SceneFader", "Light", "events.ReloadScene"})
        EXPECT_TRUE(warned(unused)) << unused << "\n" << good.err;
    for (const char* used : {"ChangeDay", "SetActiveDay", "Camera", "BoxCollider"})
        EXPECT_FALSE(warned(used)) << used;

    // With --strict an unused class fails the check; the bundled scenes place every one.
    Result strict = hari(std::string("validate --strict ") + HARI_FIXTURES_DIR + "/cli/good");
    EXPECT_EQ(strict.code, 1);
    EXPECT_NE(strict.err.find("component class(es) used by no scene or template"), std::string::npos) << strict.err;
    Result bundled = hari("validate --strict");
    EXPECT_EQ(bundled.code, 0) << bundled.err;
    EXPECT_EQ(bundled.err.find("warning:"), std::string::npos) << bundled.err;
}

TEST_F(CliTest, DemoWalksThroughTheBundledScenesDayByDay) {
    // No scenes folder is given, so the demo plays the bundled game. The fresh data folder
    // matters, since the expected days count up from 0.
    Result r = hari("run --headless --demo" + data());
    ASSERT_EQ(r.code, 0) << r.err;
    // From the splash through the menu's new game and the loading scene into the first day.
    const std::vector<std::string> flow{"== Splash (Day 0, Time 0) ==",
                                        "== MainMenu (Day 0, Time 0) ==",
                                        "  New Game Label reads \"New Game\"",
                                        "== LoadingScreen",
                                        "  loading Start behind the bar",
                                        "== Start (Day 1, Time 0) ==",
                                        "== LoadingScreen",
                                        "  loading Home behind the bar",
                                        "== Home (Day 1"};
    // Each search starts where the previous line was found, which checks the order as well as the
    // presence. That is how the two LoadingScreen entries are told apart: the second search begins
    // at the Start heading and so passes over the first one.
    std::size_t at = 0;
    for (const std::string& line : flow) {
        at = r.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << r.out;
    }
    // These are looked up from the beginning each time, so their order is not checked.
    for (const char* line : {"== Home (Day 1, Time 0) ==", "Calendar reads \"1\"", "School Uniform on the Chair;",
                             "== School (Day 2, Time 0) ==", "Day Board reads \"2\"", "Tuesday Maths Test;",
                             "== City (Day 2, Time 0) ==", "== Home (Day 2, Time 0) ==", "Homework on the Desk;",
                             "== School (Day 3, Time 0) =="})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("Monday Assembly"), std::string::npos) << "the school opens on Tuesday";
    // Mother's two lines are confirmed by the demo's presses, once: the second morning is quiet.
    const std::string talk = "  Ibu: \"Sudah pagi, Hari.\"\n  Ibu: \"Jangan lupa PR-mu.\"\n== School (Day 2";
    EXPECT_NE(r.out.find(talk), std::string::npos) << r.out;
    // Searches only from the first school heading onwards, past the one morning in which the lines
    // belong.
    EXPECT_EQ(r.out.find("Sudah pagi", r.out.find("== School")), std::string::npos) << r.out;
    // In the city the street ghost comes for Hari, who beats it with two blows of his combo.
    const std::size_t city = r.out.find("== City (Day 2");
    // The ghost starts with 14 health and the first blow leaves 7, so a second equal blow finishes
    // it.
    const std::size_t fight = r.out.find("  Street Ghost: health 7/14\n", city);
    EXPECT_NE(fight, std::string::npos) << r.out;
    // A missing "gone" line also fails here: `find` then returns `npos`, the largest value, which
    // is not less than the position of the heading.
    EXPECT_LT(r.out.find("  Street Ghost is gone\n", city), r.out.find("== Home (Day 2")) << r.out;
    // The third day goes on to the club, the room at night and the dream, which ends in the
    // morning of the fourth day.
    at = r.out.find("== School (Day 3");
    for (const char* line :
         {"== City (Day 3", "== Clubbing (Day 3", "== Night (Day 3, Time 3) ==", "== Event (Day 3",
          "  Hari: \"Aku tidak takut padamu!\"", "  Hantu: \"Berani juga kau... sampai jumpa besok malam.\"",
          "== Morning (Day 4, Time 0) =="}) {
        at = r.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << r.out;
    }
}

TEST_F(CliTest, AHeadlessTapOrClickPressesTheButtonUnderIt) {
    // New Game sits 130 layout pixels above the middle of the menu's 1280x720 canvas.
    for (const std::string kind : {"tap", "click"}) {
        // The canvas middle is at y = 360 and y counts downwards, so 130 above it is 230. The
        // second touch, in the corner, is away from the button and must not change the outcome.
        const std::string taps = write("taps.json", R"([{"t": 1.5, ")" + kind + R"(": [640, 230]},
            {"t": 2, ")" + kind + R"(": [5, 5]}])")
                                     .string();
        const fs::path dump = dir / "dump.json";
        // The run ends at 3 seconds, while the loading screen opened by the press at 1.5 is still
        // the current scene.
        Result r =
            hari("run --headless --scene MainMenu --seconds 3 --input " + taps + " --dump " + dump.string() + data());
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(read(dump))["scene"], "LoadingScreen") << kind;
        // The click case must start from a fresh store, as the tap case did.
        fs::remove_all(dir / "data");
    }
}

// A headless run lays the interface out for the screen it is given, inside its safe area: the
// stick sits in the lower-left corner the notch and the bar leave.
TEST_F(CliTest, AHeadlessRunLaysItsInterfaceOutForTheScreenAndSafeAreaGiven) {
    const fs::path dump = dir / "dump.json";
    // The safe area's insets are given as left, top, right and bottom; the checks below use the
    // left 132 and the bottom 63.
    Result r = hari("run --headless --scene City --frames 3 --screen 2400x1080 --safe-area 132,0,132,63 --dump " +
                    dump.string() + data());
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json state = nlohmann::json::parse(read(dump));
    const nlohmann::json* stick = nullptr;
    // Iterates by reference, so `stick` points into `state` itself and stays valid after the loop.
    for (const nlohmann::json& item : state["drawn"])
        if (item["id"] == "gameController.stick")
            stick = &item;
    ASSERT_NE(stick, nullptr) << state["drawn"].dump();
    const nlohmann::json& rect = (*stick)["rect"];
    EXPECT_GE(rect[0].get<double>(), 132.0) << rect;
    // The rectangle is x, y, width and height, so y plus height is the lower edge, which may reach
    // at most 1080 - 63 = 1017.
    EXPECT_LE(rect[1].get<double>() + rect[3].get<double>(), 1080.0 - 63.0) << rect;
    EXPECT_GT(rect[2].get<double>(), 160.0) << "the stick grows with the screen" << rect;
}

TEST_F(CliTest, TheMenusGraphicsButtonsStoreTheirLevelAndApplyItAtOnce) {
    // `stored` is what the button writes to the store and `preset` what is then in force; they
    // differ for the low and medium buttons.
    struct Case {
        std::string button;
        int stored, preset;
        std::string logged;
    };
    for (const Case& c : {Case{"#highButton", 4, 4, "VeryHigh"}, Case{"#lowButton", 1, 2, "Low"},
                          Case{"#mediumButton", 0, 1, "VeryLow"}}) {
        fs::remove_all(dir / "data");
        // The two calls open the options and then the graphics page, because the button has to be
        // on screen before it can be clicked. The click names the button by id instead of by
        // coordinates.
        const std::string steps = write("gfx.json", R"([{"t": 0.2, "call": "#menu/MainMenuController.openOptions"},
            {"t": 0.4, "call": "#menu/MainMenuController.openOptions_Gfx"}, {"t": 0.6, "click": ")" +
                                                        c.button + R"("}])")
                                      .string();
        const fs::path dump = dir / "dump.json";
        // Requests level 3, which none of the buttons leads to, so the preset in the dump can only
        // be right if the click took effect.
        Result r = hari("run --headless --scene MainMenu --seconds 1 --quality 3 --input " + steps + " --dump " +
                        dump.string() + data());
        ASSERT_EQ(r.code, 0) << r.err;
        const nlohmann::json d = nlohmann::json::parse(read(dump));
        EXPECT_EQ(d["prefs"]["QualityLevel"]["value"], c.stored) << c.button;
        EXPECT_EQ(d["render"]["quality"]["level"], c.preset) << c.button;
        // Counts the matching lines, because applying the level twice would leave the same final
        // state and show only in the log.
        int lines = 0;
        for (const nlohmann::json& line : d["log"])
            lines += line["text"] == "Quality Level set to: " + c.logged;
        EXPECT_EQ(lines, 1) << c.button;
    }
}

TEST_F(CliTest, HariWalksFromTheBedToSchoolAndThroughTheGateToTheCity) {
    // The bundled scenes are played the way a player plays them: after mother's lines Hari walks
    // into his bed, then at school straight on through the gate.
    const std::string home = write("home.json", R"([
        {"t": 1.5, "press": "Fire1"}, {"t": 1.55, "release": "Fire1"},
        {"t": 2.0, "press": "Fire1"}, {"t": 2.05, "release": "Fire1"},
        {"t": 2.3, "press": "Fire1"}, {"t": 2.35, "release": "Fire1"},
        {"t": 3, "axis": "Horizontal", "value": 0.7}, {"t": 3, "axis": "Vertical", "value": 0.7}])")
                                 .string();
    const std::string school = write("school.json", R"([{"t": 0.5, "axis": "Vertical", "value": 1}])").string();
    struct Case {
        std::string scene, input, arrives;
    };
    // Both cases use the same data folder, so School starts with whatever the run through Home
    // stored.
    for (const Case& c : {Case{"Home", home, "School"}, Case{"School", school, "City"}}) {
        const fs::path dump = dir / "walk.json";
        Result r = hari("run --headless --scene " + c.scene + " --seconds 5 --input " + c.input + " --dump " +
                        dump.string() + data());
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(read(dump))["scene"], c.arrives) << c.scene;
    }
}

} // namespace

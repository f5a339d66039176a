/*
 * Runs the game binary as a child process on a scripted list of input steps and checks its exit
 * code, its state dump and its error output. run() writes the steps, starts the game and waits for
 * it to end; only then can read() fetch out.json or err.txt from the test's own folder.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Runs the headless game on the scenes of tests/fixtures/ui in a folder of its own.
class ButtonRun : public ::testing::Test {
protected:
    // The process id and the test name together give each test its own folder, so tests running
    // side by side do not overwrite each other's steps and dumps.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hari-ui-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the exit code, or -1 if the command did not end by a normal exit. Standard error is
    // kept in err.txt, which the tests print or search when they need the reason.
    int run(const std::string& args, const json& steps) {
        std::ofstream(dir / "steps.json") << steps.dump();
        const std::string command = std::string(HARI_BINARY) + " run --headless --scenes " + HARI_FIXTURES_DIR +
                                    "/ui --data-dir " + (dir / "data").string() + " --input " +
                                    (dir / "steps.json").string() + " --dump " + (dir / "out.json").string() + " " +
                                    args + " >/dev/null 2>" + (dir / "err.txt").string() + " </dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A file that cannot be opened gives an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A missing id marks the test as failed but does not stop it, and the caller gets a null JSON
    // value.
    json object(const json& dump, const std::string& id) const {
        for (const json& o : dump["objects"])
            if (o["id"] == id)
                return o;
        ADD_FAILURE() << "no object " << id;
        return {};
    }

    fs::path dir;
};

TEST_F(ButtonRun, TheTimelinesClickPressesTheButtonAndHoverRunsItsHoverCalls) {
    // Both steps fall well inside the 0.5 seconds of the run, so the dump shows the state after
    // the click and the hover.
    const json steps = json::parse(R"([{"t": 0.1, "click": "#startButton"},
                                       {"t": 0.2, "call": "#startButton/Button.Hover"}])");
    ASSERT_EQ(run("--scene Menu --seconds 0.5", steps), 0) << read("err.txt");
    const json dump = json::parse(read("out.json"));

    // The second outfit button runs after the first, so its value is the one kept.
    EXPECT_EQ(dump["prefs"]["Outfit"]["value"], 5);
    const json bar = object(dump, "bar");
    EXPECT_EQ(bar["components"][0]["value"], 7.5);
    EXPECT_EQ(bar["components"][1]["fillAmount"], 0.25);
    EXPECT_EQ(bar["rect"]["anchoredPosition"], json::parse("[0, 20]"));
    EXPECT_EQ(object(dump, "clueText")["components"][0]["text"], "Clues Found: 2 / 10");
    // A button logs an error for a binding it cannot run, so the log is checked besides the exit
    // code.
    for (const json& line : dump["log"])
        EXPECT_NE(line["level"], "error") << line["text"];
    EXPECT_TRUE(dump["gui"].is_array());
}

TEST_F(ButtonRun, ABindingWithTheWrongArgumentRefusesTheScene) {
    // One frame is enough, since the binding is checked while the scene loads. "element 0" in the
    // message is the position in the onClick list, counted from zero.
    EXPECT_EQ(run("--scene Broken --frames 1", json::array()), 1);
    EXPECT_NE(read("err.txt").find("Broken.json: object 'startButton', field 'Button.onClick': element 0: arg: "
                                   "Slider.SetValue takes a float argument"),
              std::string::npos)
        << read("err.txt");
}

} // namespace

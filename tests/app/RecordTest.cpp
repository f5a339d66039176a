#include "support/WindowedChild.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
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

// In the yard's 1280x720 canvas: the count button in the middle, the jump button 300 pixels
// right of it and the stick 300 pixels left.
const char* const steps = R"([
    {"t": 0.1, "press": "w"}, {"t": 0.6, "release": "w"},
    {"t": 0.7, "axis": "Horizontal", "value": 1}, {"t": 1.0, "axis": "Horizontal", "value": 0},
    {"t": 1.1, "click": [640, 360]}, {"t": 1.2, "tap": [940, 360]}, {"t": 1.25, "tap": [370, 330]},
    {"t": 1.3, "press": "e", "key": true}, {"t": 1.4, "release": "e", "key": true},
    {"t": 1.5, "call": "#clues/SetClues.ClueCollected"}, {"t": 1.6, "click": "#countButton"},
    {"t": 1.8, "press": "escape"}, {"t": 1.85, "release": "escape"}])";

/// Runs that record what they are fed, and the replays of those recordings.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hari-record-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "steps.json") << steps;
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs hari on the yard with its own fresh store; returns the exit code.
    int hari(const std::string& env, const std::string& args, const std::string& store) {
        // `env` stands in front of the command, so its variables hold for this one run. stdout and
        // stderr both go to out.txt, which the next run overwrites: `out` tells of the latest run
        // only.
        const std::string command = env + " " + HARI_BINARY + " run --scenes " + HARI_FIXTURES_DIR +
                                    "/record --frames 120 --data-dir " + (dir / store).string() + " " + args + " >" +
                                    (dir / "out.txt").string() + " 2>&1 </dev/null";
        const int status = std::system(command.c_str());
        // -1 marks a run that did not exit normally, so it cannot be taken for an exit code such
        // as 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    json read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return json::parse(s.str(), nullptr, false);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string out() const {
        std::ifstream in(dir / "out.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static json object(const json& dump, const std::string& id) {
        for (const json& o : dump["objects"])
            if (o["id"] == id)
                return o;
        return {};
    }
    // The object must exist, since `value` throws on the null that `object` returns for an unknown
    // id. A component type that is not there gives null, which equals none of the expected values.
    static json component(const json& dump, const std::string& id, const std::string& type) {
        const json found = object(dump, id);
        for (const json& c : found.value("components", json::array()))
            if (c["type"] == type)
                return c;
        return {};
    }

    fs::path dir;
};

TEST_F(RecordTest, AHeadlessRecordingReplaysToTheSameState) {
    ASSERT_EQ(hari("",
                   "--headless --input " + path("steps.json") + " --record " + path("record.json") + " --dump " +
                       path("played.json"),
                   "a"),
              0)
        << out();
    ASSERT_EQ(hari("", "--headless --input " + path("record.json") + " --dump " + path("replayed.json"), "b"), 0)
        << out();
    const json played = read("played.json"), replayed = read("replayed.json"), record = read("record.json");

    // The run did what it was fed: Hari walked, the button counted the mouse's hover and
    // click, the call and the click by id, and Escape paused the game.
    EXPECT_GT(object(played, "player")["position"][2].get<float>(), 0.5f) << object(played, "player").dump();
    EXPECT_EQ(component(played, "clues", "SetClues")["cluesCollected"], 4);
    EXPECT_EQ(component(played, "canvas", "PauseController")["isPaused"], true);
    for (const json& entry : record)
        EXPECT_TRUE(entry.contains("frame") && !entry.contains("t")) << entry.dump();
    const auto keyE = [](const json& e) { return e.value("press", "") == "e" && e.value("key", false); };
    EXPECT_NE(std::find_if(record.begin(), record.end(), keyE), record.end()) << record.dump(1);

    EXPECT_EQ(replayed, played);
}

TEST_F(RecordTest, AWindowRecordingReplaysHeadlessToTheSameState) {
    // The window takes the clicks and taps through its own event queue, as the mouse's and a
    // finger's.
    ASSERT_EQ(
        hari(hari::test::kWindowedChild,
             "--input " + path("steps.json") + " --record " + path("record.json") + " --dump " + path("played.json"),
             "a"),
        0)
        << out();
    ASSERT_EQ(hari("", "--headless --input " + path("record.json") + " --dump " + path("replayed.json"), "b"), 0)
        << out();
    const json played = read("played.json"), replayed = read("replayed.json");
    EXPECT_EQ(component(played, "clues", "SetClues")["cluesCollected"], 4);
    for (const char* part : {"scene", "frame", "time", "timeScale", "objects", "prefs"})
        EXPECT_EQ(replayed[part], played[part]) << part;
}

TEST_F(RecordTest, ARecordingThatCannotBeWrittenFailsTheRun) {
    // SetUp makes no folder named missing, so the file cannot be created there.
    EXPECT_EQ(hari("", "--headless --record " + path("missing/record.json"), "a"), 2);
    EXPECT_NE(out().find("cannot write the recording"), std::string::npos) << out();
}

} // namespace

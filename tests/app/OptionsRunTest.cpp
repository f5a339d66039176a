#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Two headless runs of the main menu on one data folder: what the first chooses on the
// options screen, the second starts with.
class OptionsRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hari-options-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    json run(const json& steps, double seconds, const std::string& scene = "MainMenu") {
        const fs::path timeline = dir / "steps.json", dump = dir / "dump.json";
        std::ofstream(timeline) << steps.dump();
        const std::string command = std::string(HARI_BINARY) + " run --headless --scene " + scene + " --seconds " +
                                    std::to_string(seconds) + " --input " + timeline.string() + " --dump " +
                                    dump.string() + " --data-dir " + (dir / "data").string() + " >/dev/null 2>" +
                                    (dir / "stderr.txt").string();
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream in(dump);
        return json::parse(in);
    }

    // Taps that open the options screen: Options on the main menu, then its Settings tab
    // (positions on the 1280 × 720 screen of a headless run).
    static json openingTaps() {
        return json::array({{{"t", 0.5}, {"tap", {640, 440}}}, {{"t", 1.2}, {"tap", {310, 430}}}});
    }

    // Key presses, a quarter of a second apart from `t` on.
    static void pressKeys(json& steps, double t, std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            steps.push_back({{"t", t}, {"press", key}, {"key", true}});
            steps.push_back({{"t", t + 0.05}, {"release", key}, {"key", true}});
            t += 0.25;
        }
    }

    static std::string drawnText(const json& dump, const std::string& id, const std::string& kind) {
        for (const json& item : dump["drawn"])
            if (item["id"] == id && item["kind"] == kind)
                return item.value("text", "");
        return "(not drawn)";
    }

    static const json* drawnButton(const json& dump, const std::string& id) {
        for (const json& item : dump["drawn"])
            if (item["id"] == id && item["kind"] == "Button")
                return &item;
        return nullptr;
    }

    fs::path dir;
};

TEST_F(OptionsRun, SwitchesAndPictureSettingsChosenInOneRunHoldInTheNext) {
    json steps = openingTaps();
    steps.push_back({{"t", 1.8}, {"tap", {600, 315}}});  // Shadows
    steps.push_back({{"t", 2.2}, {"tap", {1165, 195}}}); // Brightness +
    steps.push_back({{"t", 2.6}, {"tap", {1165, 195}}});
    const json first = run(steps, 3.0);
    const json* shadows = drawnButton(first, "optionsScreen.shadows");
    ASSERT_NE(shadows, nullptr) << "the taps opened the options screen";
    EXPECT_EQ((*shadows)["text"], "Shadows: Off");
    EXPECT_EQ(first["render"]["quality"]["shadowMapSize"], 0);

    const json second = run(openingTaps(), 1.6);
    EXPECT_EQ(second["render"]["quality"]["shadowMapSize"], 0) << "applied as the game starts";
    EXPECT_NEAR(second["render"]["quality"]["brightness"].get<double>(), 1.2, 1e-5);
    shadows = drawnButton(second, "optionsScreen.shadows");
    ASSERT_NE(shadows, nullptr);
    EXPECT_EQ((*shadows)["text"], "Shadows: Off");
}

TEST_F(OptionsRun, TheLanguageChosenByKeyboardShowsAtOnceAndStaysChosenInTheNextRun) {
    // Options, the Settings tab, then up from the first button of the options screen to the
    // last one, the language, and Return.
    json steps = json::array();
    pressKeys(steps, 0.5, {"down", "down", "down", "return"});
    pressKeys(steps, 1.75, {"down", "down", "down", "down", "return"});
    pressKeys(steps, 3.3, {"up", "return"});
    const json first = run(steps, 4.2);
    EXPECT_EQ(drawnText(first, "optionsScreen.language", "Button"), "Language: English");

    // The story's first line, as a new run of the morning at home shows it.
    const json second = run(json::array(), 4.0, "Home");
    EXPECT_EQ(drawnText(second, "dialogueText", "Text"), "It's morning, Hari.");
    EXPECT_EQ(drawnText(second, "speakerName", "Text"), "Mother");
}

} // namespace

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

    json run(const json& steps, double seconds) {
        const fs::path timeline = dir / "steps.json", dump = dir / "dump.json";
        std::ofstream(timeline) << steps.dump();
        const std::string command = std::string(HARI_BINARY) + " run --headless --scene MainMenu --seconds " +
                                    std::to_string(seconds) + " --input " + timeline.string() + " --dump " +
                                    dump.string() + " --data-dir " + (dir / "data").string() +
                                    " >/dev/null 2>" + (dir / "stderr.txt").string();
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
    steps.push_back({{"t", 1.8}, {"tap", {600, 315}}});   // Shadows
    steps.push_back({{"t", 2.2}, {"tap", {1165, 195}}});  // Brightness +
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

} // namespace

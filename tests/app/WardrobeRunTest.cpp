/*
 * Drives the wardrobe scenes from outside: a test hands a JSON timeline of clicks to run, which
 * starts the binary headless, waits for it to exit and parses the state it dumped. The static
 * helpers then pull active flags, log counts and texts out of that dump, so the checks see the
 * world as it stood at the end of the run. Runs within one test share a data folder, and what one
 * saves the next one loads, so their order matters wherever a test looks at locks or experience.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Headless runs of the bundled wardrobe room, each with a store of its own.
class WardrobeRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent test processes apart, the test name the tests of one
        // process.
        dir = fs::temp_directory_path() / ("hari-wardrobe-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids recur, so a folder left by a killed run could otherwise bring its saved
        // prefs into this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the room for `seconds` with `steps` as the timeline and returns the dump.
    json run(const json& steps, double seconds, const std::string& flags = "") {
        const fs::path timeline = dir / "steps.json", dump = dir / "dump.json";
        std::ofstream(timeline) << steps.dump();
        // The data folder is the same for every call in a test, while the timeline, dump and
        // stderr files are overwritten by each.
        const std::string command = std::string(HARI_BINARY) + " run --headless --scene Wardrobe --seconds " +
                                    std::to_string(seconds) + " --input " + timeline.string() + " --dump " +
                                    dump.string() + " --data-dir " + (dir / "data").string() + " " + flags +
                                    " >/dev/null 2>" + (dir / "stderr.txt").string();
        const int status = std::system(command.c_str());
        // An EXPECT, since the fatal ASSERT macros return without a value and don't compile in a
        // function that returns json.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream in(dump);
        // Throws on an empty or malformed dump, which GoogleTest reports as a failure of the test.
        return json::parse(in);
    }

    // Maps object id to active flag; of objects sharing an id the last one counts. Callers look
    // ids up with operator[], which yields false for an id that is absent, so a false result alone
    // doesn't prove that the object exists.
    static std::map<std::string, bool> active(const json& dump) {
        std::map<std::string, bool> states;
        for (const json& o : dump["objects"])
            states[o["id"].get<std::string>()] = o["active"].get<bool>();
        return states;
    }

    // Counts the log lines whose whole text equals `text`; a line that merely contains it adds
    // nothing.
    static int logged(const json& dump, const std::string& text) {
        int n = 0;
        for (const json& line : dump["log"])
            n += line["text"] == text;
        return n;
    }

    // Every slot the selectors switch is a node of Hari's model, so each choice is drawn: a
    // slot whose name matches no node would be an empty object that shows nothing.
    static void expectSlotsAreModelParts(const json& dump) {
        // Gathered from every object whether active or not, so slots that are switched off still
        // pass.
        std::set<std::string> parts;
        for (const json& o : dump["objects"])
            for (const json& c : o["components"])
                if (c["type"] == "ModelPart")
                    parts.insert(o["id"].get<std::string>());
        for (const char* id :
             {"costume", "costume1", "costume2", "costume3", "costume4", "costume5", "top1",    "top2",    "top3",
              "top4",    "bottom1",  "bottom2",  "bottom3",  "bottom4",  "rambut",   "rambut1", "rambut2", "rambut3",
              "shoe",    "shoe1",    "acc1",     "acc2",     "acc3",     "acc4",     "acc"})
            EXPECT_TRUE(parts.count(id)) << dump["scene"] << ": " << id << " is not a node of Hari's model";
    }

    static int prizesShown(const json& dump) {
        int n = 0;
        // The comparison adds 0 or 1 per object, so two prizes showing at once give 2 and fail a
        // check for one.
        for (const auto& [id, on] : active(dump))
            n += id.starts_with("prize") && on;
        return n;
    }

    static std::string text(const json& dump, const std::string& id) {
        for (const json& o : dump["objects"])
            if (o["id"] == id)
                for (const json& c : o["components"])
                    if (c["type"] == "Text")
                        return c["text"].get<std::string>();
        // Names the id, so a failed comparison tells which object had no Text.
        return "(no text " + id + ")";
    }

    fs::path dir;
};

TEST_F(WardrobeRun, ButtonsDressHariAndTheCatwalkShowsTheChoice) {
    // The top is clicked after the costume, yet top3 is expected to stay hidden below: a whole
    // costume wins over separate pieces whatever the order of the clicks.
    const json steps = json::array({{{"t", 0.1}, {"click", "#outfit_SetCostume4"}},
                                    {{"t", 0.2}, {"click", "#hair_SetHair2"}},
                                    {{"t", 0.3}, {"click", "#wear_SetAcc1"}},
                                    {{"t", 0.4}, {"click", "#shoes_SetShoes"}},
                                    {{"t", 0.5}, {"click", "#top_SetTop3"}},
                                    {{"t", 1.0}, {"click", "#walkOut"}}});
    // Without Unlocked_Dress the costume4 button takes no input and its click would be lost. The
    // run ends 0.5 seconds after the last click, which leaves time for the catwalk to load.
    const json dump = run(steps, 1.5, "--pref Unlocked_Dress=1 --pref Unlocked_Glass=1");
    ASSERT_EQ(dump["scene"], "Catwalk");
    std::map<std::string, bool> on = active(dump);
    for (const char* id : {"costume4", "rambut2", "acc1", "shoe1"})
        EXPECT_TRUE(on[id]) << id;
    // A missing id would pass here as well; expectSlotsAreModelParts below shows that these ids
    // exist.
    for (const char* id : {"costume", "top1", "top3", "top4", "bottom1", "rambut", "shoe", "acc2", "acc"})
        EXPECT_FALSE(on[id]) << id;
    expectSlotsAreModelParts(dump);
    EXPECT_EQ(logged(dump, "Ads: interstitial shown"), 1) << "the catwalk asks for one as it starts";
}

// Neither room has a player, so neither may ask for the game's controller; the way out of
// each leads on, back, and to the menu.
TEST_F(WardrobeRun, TheRoomsLeadToEachOtherAndToTheMenuWithoutErrors) {
    const json steps = json::array(
        {{{"t", 0.2}, {"click", "#walkOut"}}, {{"t", 0.8}, {"click", "#back"}}, {{"t", 1.4}, {"click", "#toMenu"}}});
    const json dump = run(steps, 2.0);
    EXPECT_EQ(dump["scene"], "Menu");
    for (const json& line : dump["log"])
        EXPECT_NE(line["level"], "error") << line["text"];
    std::ifstream stderrFile(dir / "stderr.txt");
    const std::string errors((std::istreambuf_iterator<char>(stderrFile)), {});
    EXPECT_EQ(errors.find("[error]"), std::string::npos) << errors;
}

// The runs pass no seed, so the checks count prizes instead of naming the one drawn.
TEST_F(WardrobeRun, TheRewardButtonPlaysAVideoAndShowsOnePrizeWithHowTheVideoEnded) {
    const json steps = json::array({{{"t", 0.2}, {"click", "#rewardButton"}}});
    const json watched = run(steps, 1.0);
    EXPECT_EQ(prizesShown(watched), 1);
    EXPECT_EQ(logged(watched, "Give reward"), 1);
    EXPECT_TRUE(active(watched)["rewardResult"]);
    EXPECT_EQ(text(watched, "rewardResult"), "Video watched: your prize");

    const json skipped = run(steps, 1.0, "--ads skipped");
    EXPECT_EQ(prizesShown(skipped), 1);
    EXPECT_EQ(logged(skipped, "Ad skipped -> no reward for you"), 1);
    EXPECT_EQ(text(skipped, "rewardResult"), "Video skipped: a smaller draw") << "not taken for the full prize";

    const json none = run(steps, 1.0, "--ads none");
    EXPECT_EQ(prizesShown(none), 0);
    EXPECT_FALSE(active(none)["rewardResult"]);
    // Counts can't be negative, so a sum of 0 means that neither line was logged.
    EXPECT_EQ(logged(none, "Give reward") + logged(none, "Ad skipped -> no reward for you"), 0);

    // The click comes at 0.2, so the prize is due to hide at about 4.2: a run of 3.4 seconds ends
    // before that, one of 4.6 after it.
    const json read = run(steps, 3.4);
    EXPECT_EQ(prizesShown(read), 1) << "long enough to read";
    const json later = run(steps, 4.6);
    EXPECT_EQ(prizesShown(later), 0) << "the prize hides four seconds after the draw";
    EXPECT_FALSE(active(later)["rewardResult"]);
}

// The draws of seeds 2 and 1: the dress, then experience.
TEST_F(WardrobeRun, APrizeStaysThePlayersInTheNextRunAndExperienceCountsTowardsTheLevel) {
    // Returns a pointer into `dump`, which must outlive it, or null when no such button was drawn.
    // The kind is compared too, as an id alone needn't single out one drawn item.
    const auto drawnButton = [](const json& dump, const std::string& id) -> const json* {
        for (const json& item : dump["drawn"])
            if (item["id"] == id && item["kind"] == "Button")
                return &item;
        return nullptr;
    };
    const auto drawnImage = [](const json& dump, const std::string& id) {
        for (const json& item : dump["drawn"])
            if (item["id"] == id && item["kind"] == "Image")
                return true;
        return false;
    };
    // Must come before the winning run, while the store is still empty.
    const json before = run(json::array(), 0.3);
    ASSERT_NE(drawnButton(before, "outfit_SetCostume4"), nullptr);
    EXPECT_FALSE((*drawnButton(before, "outfit_SetCostume4"))["takesInput"]) << "the dress is locked at first";
    EXPECT_TRUE(drawnImage(before, "outfit_SetCostume4Lock"));

    const json steps = json::array({{{"t", 0.2}, {"click", "#rewardButton"}}});
    const json won = run(steps, 1.0, "--seed 2");
    // Fatal, because the unlock checks below mean nothing if the seed drew another prize.
    ASSERT_TRUE(active(won)["prizeDress"]);
    // No flags and no clicks: the unlocked dress can come only from the store the winning run
    // left.
    const json next = run(json::array(), 0.3);
    EXPECT_EQ(next["prefs"]["Unlocked_Dress"]["value"], 1);
    ASSERT_NE(drawnButton(next, "outfit_SetCostume4"), nullptr);
    EXPECT_TRUE((*drawnButton(next, "outfit_SetCostume4"))["takesInput"]) << "the next run offers the dress";
    EXPECT_FALSE(drawnImage(next, "outfit_SetCostume4Lock"));
    EXPECT_FALSE((*drawnButton(next, "outfit_SetCostume5"))["takesInput"]) << "the ninja suit is still to win";
    EXPECT_TRUE(drawnImage(next, "outfit_SetCostume5Lock"));

    // Plays the same click on the same store; only the seed changes the prize. Ten points are
    // expected to leave the level at 1.
    const json exp = run(steps, 1.0, "--seed 1");
    ASSERT_TRUE(active(exp)["prizeExp"]);
    EXPECT_EQ(exp["prefs"]["PlayerExp"]["value"], 10) << "the next game scene's controller reads it";
    EXPECT_EQ(exp["prefs"]["PlayerLevel"]["value"], 1);
}

TEST_F(WardrobeRun, OfflineShowsTheOfflineIndicatorAndAnUnknownAdsModeIsRefused) {
    const json dump = run(json::array(), 0.2, "--offline");
    std::map<std::string, bool> on = active(dump);
    EXPECT_TRUE(on["offline"]);
    EXPECT_FALSE(on["online"]);
    expectSlotsAreModelParts(dump);
    // Starts the binary directly, since run counts every exit code but 0 as a failure and here 2
    // is the expected one.
    const int status =
        std::system((std::string(HARI_BINARY) + " run --headless --ads sometimes >/dev/null 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

} // namespace

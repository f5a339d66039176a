/*
 * Tests the prize draw: which object a drawn number shows, how long it stays and what is stored.
 * Stand gives each outcome a hidden object and loads the component; drawWith() seeds the world's
 * generator for a chosen number and reports the end of a video directly, so the tables can be
 * checked without an advertisement. Other tests go through Reward() and a simulated video to check
 * that the result arrives on a later frame, or not at all. The bundled wardrobe scene shows the
 * prize and the line beside it together.
 */
#include "support/SceneFolderWorld.h"
#include "support/TestWorld.h"

#include "engine/ads/SimulatedAdvertising.h"
#include "engine/core/Random.h"
#include "engine/ui/DrawnList.h"
#include "engine/ui/Text.h"
#include "game/progress/SwitchFixture.h"
#include "game/wardrobe/Gacha.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using wardrobe::Gacha;

// Each name serves as object id, as object name and as the component's field for that outcome. The
// order here is also the order in which Stand::shown() lists them.
const std::vector<std::string> outcomes{"Exp",    "Dress",   "Swimsuit", "Sport",   "Bikini", "Maid",
                                        "Casual", "Tanktop", "Towel",    "Sweater", "Ninja",  "Underwear",
                                        "Jacket", "Glass",   "Stocking", "Hair",    "Hair2"};

// A seed whose first draw of 0 to 99 is `r`, found by running the game's own generator.
std::uint32_t seedDrawing(int r) {
    // Tries seeds one after another until one fits. `r` has to lie within 0 to 99, otherwise no
    // seed fits and the loop does not end.
    for (std::uint32_t seed = 1;; ++seed) {
        Random random(seed);
        if (random.range(0, 100) == r)
            return seed;
    }
}

// A reward stand: every outcome a hidden object, and the draw on "gacha".
struct Stand {
    explicit Stand(AdMode mode = AdMode::Watched) {
        // The service is installed before the scene loads, and it takes the world's own clock, so
        // a video's length passes as the test runs the world.
        t.world.setAds(std::make_unique<SimulatedAdvertising>(t.world.time, mode));
        nlohmann::json objects = nlohmann::json::array();
        nlohmann::json gacha{{"type", "Gacha"}};
        for (const std::string& name : outcomes) {
            objects.push_back({{"id", name}, {"name", name}, {"active", false}});
            gacha[name] = "#" + name;
        }
        objects.push_back({{"id", "gacha"}, {"name", "Gacha"}, {"components", {gacha}}});
        t.load({{"objects", objects}});
        t.frames(1);
    }

    Gacha& gacha() { return *t.object("gacha").getComponent<Gacha>(); }

    // The seeding has to come directly before the call, as the seed only promises the first number
    // drawn after it.
    void drawWith(bool completed, int r) {
        t.world.random.seed(seedDrawing(r));
        gacha().CompleteMethod(completed);
    }

    // Lists the visible outcomes in the order of `outcomes`, not in the order they were drawn, so
    // expected lists must be written that way.
    std::vector<std::string> shown() {
        std::vector<std::string> names;
        for (const std::string& name : outcomes)
            if (t.object(name).activeSelf())
                names.push_back(name);
        return names;
    }

    TestWorld t;
};

TEST(Gacha, EveryBoundaryOfBothTablesShowsItsRow) {
    struct Case {
        bool completed;
        int r;
        std::string shown;
    };
    // The rows give the first and last number of every range, so a boundary moved by one fails.
    // The ranges differ between the tables: Jacket covers 20 to 27 when watched and 20 to 25 when
    // skipped, and Exp grows from 19 numbers in a hundred (81 to 99) to 64 (36 to 99).
    const std::vector<Case> cases{
        {true, 0, "Swimsuit"},   {true, 4, "Swimsuit"},   {true, 5, "Bikini"},   {true, 9, "Bikini"},
        {true, 10, "Maid"},      {true, 14, "Maid"},      {true, 15, "Dress"},   {true, 19, "Dress"},
        {true, 20, "Jacket"},    {true, 27, "Jacket"},    {true, 28, "Glass"},   {true, 33, "Glass"},
        {true, 34, "Stocking"},  {true, 41, "Stocking"},  {true, 42, "Tanktop"}, {true, 46, "Tanktop"},
        {true, 47, "Towel"},     {true, 49, "Towel"},     {true, 50, "Hair"},    {true, 56, "Hair"},
        {true, 57, "Sweater"},   {true, 60, "Sweater"},   {true, 61, "Hair2"},   {true, 67, "Hair2"},
        {true, 68, "Ninja"},     {true, 70, "Ninja"},     {true, 71, "Sport"},   {true, 78, "Sport"},
        {true, 79, "Underwear"}, {true, 80, "Underwear"}, {true, 81, "Exp"},     {true, 99, "Exp"},
        {false, 0, "Swimsuit"},  {false, 4, "Swimsuit"},  {false, 5, "Bikini"},  {false, 9, "Bikini"},
        {false, 10, "Maid"},     {false, 14, "Maid"},     {false, 15, "Dress"},  {false, 19, "Dress"},
        {false, 20, "Jacket"},   {false, 25, "Jacket"},   {false, 26, "Glass"},  {false, 30, "Glass"},
        {false, 31, "Hair"},     {false, 35, "Hair"},     {false, 36, "Exp"},    {false, 99, "Exp"},
    };
    for (const Case& c : cases) {
        // A new stand for each row, because an earlier outcome would still be visible and its key
        // still stored.
        Stand s;
        s.drawWith(c.completed, c.r);
        EXPECT_EQ(s.shown(), std::vector<std::string>{c.shown})
            << (c.completed ? "watched" : "skipped") << " r=" << c.r;
        // The tables keep their keys; an item won stays the player's under a key of its own.
        const std::string shown = c.shown;
        // Looking at the whole store proves that the unlock key is the only one written, and that
        // Exp writes none at all.
        const auto& stored = s.t.world.prefs().all();
        EXPECT_EQ(stored.size(), shown == "Exp" ? 0u : 1u) << shown;
        if (shown != "Exp") {
            EXPECT_EQ(s.t.world.prefs().getInt("Unlocked_" + shown), 1);
        }
    }
}

TEST(Gacha, AnOutcomeStaysWaktuSecondsOfGameTimeAndAPauseHoldsIt) {
    for (const std::string& name : {std::string("Maid"), std::string("Exp")}) {
        Stand s;
        // When watched, 12 falls in the Maid range (10 to 14) and 90 in the Exp range (81 to 99).
        s.drawWith(true, name == "Maid" ? 12 : 90);
        // A step of 1/64 s is exact in binary, so the steps add up without rounding error near the
        // two-second limit.
        s.t.run(1.5f, 1.0f / 64);
        s.t.world.time.timeScale = 0.0f;
        // Five seconds pass with the time scale at zero and must not count. Only 1.5 + 0.45 = 1.95
        // s of game time have gone by at the next check, and the last 0.1 s crosses 2 s.
        s.t.run(5.0f, 1.0f / 64);
        EXPECT_TRUE(s.t.object(name).activeSelf()) << name << " hid while the game was paused";
        s.t.world.time.timeScale = 1.0f;
        s.t.run(0.45f, 1.0f / 64);
        EXPECT_TRUE(s.t.object(name).activeSelf()) << name;
        s.t.run(0.1f, 1.0f / 64);
        EXPECT_FALSE(s.t.object(name).activeSelf()) << name << " is still shown after waktu";
    }
}

TEST(Gacha, DrawsWithinWaktuShowSeveralOutcomesAndARepeatHidesWithTheFirst) {
    Stand s;
    s.drawWith(true, 12); // Maid
    s.t.run(0.5f, 1.0f / 64);
    s.drawWith(true, 62); // Hair2
    s.t.run(0.5f, 1.0f / 64);
    s.drawWith(false, 11); // Maid again, from the other table
    EXPECT_EQ(s.shown(), (std::vector<std::string>{"Maid", "Hair2"}));
    // Maid was drawn at 0 s and again at 1.0 s, Hair2 at 0.5 s. The clock now reads 2.05 s, so
    // Maid is gone although its second draw is recent: a repeat does not extend the time. Hair2
    // follows at 2.5 s, before the final check at 2.55 s.
    s.t.run(1.05f, 1.0f / 64);
    EXPECT_EQ(s.shown(), std::vector<std::string>{"Hair2"}) << "Maid hides two seconds after its first draw";
    s.t.run(0.5f, 1.0f / 64);
    EXPECT_TRUE(s.shown().empty());
}

TEST(Gacha, ASkippedVideoStillDrawsFromTheSecondTable) {
    Stand s(AdMode::Skipped);
    // 31 is Stocking when watched and Hair when skipped.
    s.t.world.random.seed(seedDrawing(31));
    // Goes through the advertisement and not through CompleteMethod, so the seed set above has to
    // last until the video's result arrives on the next frame.
    s.gacha().Reward();
    EXPECT_TRUE(s.shown().empty()) << "the result comes on the loop, not inside Reward";
    s.t.frames(1);
    EXPECT_EQ(s.shown(), std::vector<std::string>{"Hair"});
    EXPECT_EQ(loggedExactly(log::Level::Info, "Ad skipped -> no reward for you"), 1);
    EXPECT_EQ(loggedExactly(log::Level::Info, "Give reward"), 0);
}

// The wardrobe's stand: beside the prize a line says how the video ended, for as long as the
// prize shows, and the experience prize pays the amount it names.
TEST(Gacha, TheWardrobesPrizeSaysHowTheVideoEndedAndWhatItPaid) {
    SceneFolderWorld w(bundledScenes(), "Wardrobe");
    w.frames(2);
    Gacha& gacha = *w.object("gacha").getComponent<Gacha>();
    const auto text = [&](const std::string& id) { return w.object(id).getComponent<Text>()->text; };
    // Running total over both passes, since they share one world and its store: 10 after the
    // first, 20 after the second.
    int paid = 0;
    for (bool completed : {true, false}) {
        w.world.random.seed(seedDrawing(90)); // Exp in both tables
        gacha.CompleteMethod(completed);
        paid += 10;
        ASSERT_TRUE(w.object("prizeExp").activeSelf());
        EXPECT_EQ(text("prizeExp"), "Won: +10 EXP");
        EXPECT_EQ(w.world.prefs().getInt("Experience"), paid);
        ASSERT_TRUE(w.object("rewardResult").activeSelf());
        EXPECT_EQ(text("rewardResult"), completed ? "Video watched: your prize" : "Video skipped: a smaller draw");
        w.frames(1);
        // An active object need not be drawn, so the line is also looked up among the items of the
        // frame just run.
        const DrawnItem* line = w.world.drawn.find("rewardResult");
        ASSERT_NE(line, nullptr) << "the line is on the screen";
        EXPECT_EQ(line->text, text("rewardResult"));
        w.run(3.0f);
        EXPECT_TRUE(w.object("rewardResult").activeSelf()) << "long enough to read";
        // Prize and line last more than 3 s and are gone about 4.1 s after the draw, longer than
        // the two seconds of Stand. Both must be hidden before the next pass, or its checks would
        // be met by what this one left behind.
        w.run(1.1f);
        EXPECT_FALSE(w.object("prizeExp").activeSelf());
        EXPECT_FALSE(w.object("rewardResult").activeSelf());
    }
}

TEST(Gacha, NoAdvertisementMeansNoCallbackAndNoReward) {
    Stand s(AdMode::None);
    s.gacha().Reward();
    // Leaves time for a late callback, so the empty result is not just one read too early.
    s.t.run(3.0f);
    EXPECT_TRUE(s.shown().empty());
    EXPECT_EQ(loggedExactly(log::Level::Info, "Give reward"), 0);
    EXPECT_EQ(loggedExactly(log::Level::Info, "Ad skipped -> no reward for you"), 0);
}

TEST(Gacha, AVideoThatEndsAfterItsSceneWentDrawsNothing) {
    Stand s(AdMode::Overlay);
    s.gacha().Reward();
    // Loading another scene removes the stand while its video is still playing.
    s.t.load({{"objects", nlohmann::json::array({{{"id", "next"}}})}});
    s.t.run(SimulatedAdvertising::videoSeconds + 0.5f);
    // With no advertisement screen left the video has ended, so the missing reward cannot be
    // explained by one that is still running.
    EXPECT_EQ(s.t.world.ads().screen(), nullptr);
    EXPECT_EQ(loggedExactly(log::Level::Info, "Give reward"), 0);
}

} // namespace
} // namespace hari::test

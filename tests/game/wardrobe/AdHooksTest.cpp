/*
 * Covers the components around advertisements, the prizes they pay and the connection indicator.
 * Each advertising test installs its own service in the world: CountingAds records what was asked
 * for, SimulatedAdvertising ends a video in the way its AdMode says. The component under test is
 * then reached by loading its scene, by a message sent by name or by a click in the bundled
 * wardrobe. Results are read from active flags, texts, the store and the log. The indicator tests
 * steer reachability through the world's network object.
 */
#include "support/CountingAds.h"
#include "support/SceneFolderWorld.h"
#include "support/TestWorld.h"

#include "engine/ads/SimulatedAdvertising.h"
#include "engine/ui/Text.h"
#include "game/progress/SwitchFixture.h"
#include "game/wardrobe/Rewarded.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

TEST(AdHooks, GDPRSInitialisesAndIntersitialAsksForAnInterstitialWhenTheirSceneStarts) {
    TestWorld t;
    // The world takes ownership of the CountingAds object, so the counts live in a shared record
    // that the test can go on reading.
    auto seen = std::make_shared<AdRequests>();
    t.world.setAds(std::make_unique<CountingAds>(seen));
    const nlohmann::json scene{
        {"objects",
         {{{"id", "ads"}, {"name", "Ads"}, {"components", {{{"type", "GDPRS"}}, {{"type", "Intersitial"}}}}}}}};
    t.load(scene);
    // Two frames with one request show that the request belongs to the start of the scene and is
    // not repeated each frame.
    t.frames(2);
    EXPECT_EQ(seen->initialized, 1);
    EXPECT_EQ(seen->interstitials, 1);
    t.load(scene);
    t.frames(1);
    EXPECT_EQ(seen->interstitials, 2) << "each load of the scene asks again";
    t.world.sendMessage(t.object("ads"), "InterstitialClosed");
    EXPECT_EQ(loggedExactly(log::Level::Info, "Interstitial closed -> Resume Game "), 1);
}

TEST(AdHooks, RewardedShowsDressWhenWatchedAndExpOtherwise) {
    // With AdMode::None neither outcome may appear: both objects stay hidden and neither line is
    // logged.
    for (AdMode mode : {AdMode::Watched, AdMode::Skipped, AdMode::None}) {
        TestWorld t;
        t.world.setAds(std::make_unique<SimulatedAdvertising>(t.world.time, mode));
        t.load(
            {{"objects",
              {{{"id", "exp"}, {"active", false}},
               {{"id", "dress"}, {"active", false}},
               {{"id", "reward"}, {"components", {{{"type", "Rewarded"}, {"Exp", "#exp"}, {"Dress", "#dress"}}}}}}}});
        t.frames(1);
        t.world.sendMessage(t.object("reward"), "Reward");
        // The result of the video arrives while the world runs, so frames have to pass between the
        // message and the checks.
        t.frames(3);
        EXPECT_EQ(t.object("dress").activeSelf(), mode == AdMode::Watched);
        EXPECT_EQ(t.object("exp").activeSelf(), mode == AdMode::Skipped);
        EXPECT_EQ(loggedExactly(log::Level::Info, "Give reward"), mode == AdMode::Watched ? 1 : 0);
        EXPECT_EQ(loggedExactly(log::Level::Info, "Ad skipped -> no reward for you"), mode == AdMode::Skipped ? 1 : 0);
    }
}

// The wardrobe's daily bonus as a player meets it: the line shown says how the video ended,
// and the experience it names is the experience paid.
TEST(AdHooks, TheWardrobesBonusSaysWhatHappenedAndPaysWhatItSays) {
    for (AdMode mode : {AdMode::Watched, AdMode::Skipped}) {
        SceneFolderWorld w(bundledScenes(), "Wardrobe");
        // The service must be in place before the click, which is what asks for the video.
        w.world.setAds(std::make_unique<SimulatedAdvertising>(w.world.time, mode));
        w.frames(2);
        w.click("bonusButton");
        w.frames(2);
        const bool watched = mode == AdMode::Watched;
        const std::string shown = watched ? "bonusDress" : "bonusExp";
        ASSERT_TRUE(w.object(shown).activeSelf());
        EXPECT_FALSE(w.object(watched ? "bonusExp" : "bonusDress").activeSelf());
        EXPECT_EQ(w.object(shown).getComponent<Text>()->text,
                  watched ? "Video watched: a new dress" : "Video skipped: +5 EXP");
        // The skipped case stores the same 5 that its text promises. The watched case pays a dress
        // and no experience.
        EXPECT_EQ(w.world.prefs().getInt("Experience"), watched ? 0 : 5);
    }
}

TEST(AdHooks, AnExperiencePrizePaysEachTimeItShowsAndWritesItsAmount) {
    TestWorld t;
    t.load({{"objects",
             {{{"id", "prize"},
               {"active", false},
               {"components", {{{"type", "Text"}}, {{"type", "ExperiencePrize"}, {"amount", 7}}}}},
              {{"id", "odd"},
               {"active", false},
               {"components", {{{"type", "Text"}}, {{"type", "ExperiencePrize"}, {"caption", "Won {1}"}}}}}}}});
    t.world.prefs().setInt("Experience", 3);
    GameObject& prize = t.object("prize");
    prize.setActive(true);
    EXPECT_EQ(prize.getComponent<Text>()->text, "Won: +7 EXP");
    // Hiding and showing the prize again pays a second time: 3 + 7 + 7 = 17. The sum is checked
    // before "odd" is shown, so that object's own payment cannot enter it.
    prize.setActive(false);
    prize.setActive(true);
    EXPECT_EQ(t.world.prefs().getInt("Experience"), 17);
    // "{1}" asks for a second value, which the caption is not given. The caption is then shown as
    // written and the error quotes it.
    t.object("odd").setActive(true);
    EXPECT_EQ(t.object("odd").getComponent<Text>()->text, "Won {1}");
    EXPECT_TRUE(logged(log::Level::Error, "ExperiencePrize on 'odd': caption 'Won {1}' is not a format"));
}

// A scene with two plain objects, "online" and "offline", and a detector whose fields the test
// chooses. Both objects start active, so a detector that does nothing leaves both showing.
struct Indicator {
    explicit Indicator(nlohmann::json detector) {
        detector["type"] = "InternetConnectionDetector";
        t.load(
            {{"objects", {{{"id", "online"}}, {{"id", "offline"}}, {{"id", "detector"}, {"components", {detector}}}}}});
    }
    TestWorld t;
};

TEST(AdHooks, TheConnectionIndicatorSwapsOnTheNextFrameAsReachabilityChanges) {
    Indicator i(nlohmann::json{{"adainternet", "#online"}, {"takadainternet", "#offline"}});
    bool up = true;
    // The probe captures `up` by reference, so changing the variable later is the same as the
    // device's connection changing.
    i.t.world.network().setProbe([&] { return up; });
    i.t.frames(1);
    EXPECT_TRUE(i.t.object("online").activeSelf());
    EXPECT_FALSE(i.t.object("offline").activeSelf());
    // A forced state overrides the probe, which still answers true, and shows on the next frame.
    i.t.world.network().force(false);
    i.t.frames(1);
    EXPECT_FALSE(i.t.object("online").activeSelf());
    EXPECT_TRUE(i.t.object("offline").activeSelf());
    // Passing nullopt lifts the override, and the probe's answer counts again.
    i.t.world.network().force(std::nullopt);
    i.t.frames(1);
    EXPECT_TRUE(i.t.object("online").activeSelf());
    // The device itself going down shows within a second, the interval of the look.
    up = false;
    i.t.run(1.05f);
    EXPECT_TRUE(i.t.object("offline").activeSelf());
    EXPECT_FALSE(i.t.object("online").activeSelf());
}

TEST(AdHooks, TheIndicatorSkipsWhatTheSceneLeftEmpty) {
    // With neither field set there is nothing to switch, so both objects keep their active state.
    Indicator neither(nlohmann::json::object());
    neither.t.frames(2);
    EXPECT_TRUE(neither.t.object("online").activeSelf());
    EXPECT_TRUE(neither.t.object("offline").activeSelf());
    Indicator onlyOffline(nlohmann::json{{"takadainternet", "#offline"}});
    onlyOffline.t.world.network().force(true);
    onlyOffline.t.frames(1);
    EXPECT_FALSE(onlyOffline.t.object("offline").activeSelf());
    // Counts over both indicators: a field left empty is allowed and causes neither an error nor a
    // warning.
    EXPECT_EQ(loggedAt(log::Level::Error) + loggedAt(log::Level::Warning), 0);
}

} // namespace
} // namespace hari::test

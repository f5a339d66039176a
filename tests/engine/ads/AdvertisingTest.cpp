/*
 * Checks how advertisement requests are made, timed, capped and answered. A request goes in
 * through showInterstitial or showRewardedVideo, and a video's answer comes back through its
 * callback during deliver, so the tests make a request, see that nothing has come back yet, then
 * deliver and look again. Tests on a TestWorld let its frames do the delivering, while those on
 * Overlay or a bare service move the clock and call deliver by hand. The log is shared, so it is
 * cleared before its lines are checked. The settings tests write ads.json into a directory of
 * their own.
 */
#include "support/TestWorld.h"

#include "engine/ads/AdResults.h"
#include "engine/ads/SimulatedAdvertising.h"
#include "engine/core/TypeBuilder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace hari::test {
namespace {

struct Answer {
    bool watched;
    std::thread::id thread;
};

// An advertising service that, like a network's SDK, reports from a thread of its own, and
// twice, to prove the second report is dropped.
class ThreadedAds final : public Advertising {
public:
    // Joins first, because the thread reaches results through this and destroying a std::thread
    // that is still joinable ends the program.
    ~ThreadedAds() override { join(); }
    void initialize() override {}
    bool showInterstitial() override { return false; }
    // The ticket is opened on the calling thread and copied into the lambda, so the worker knows
    // the request by its ticket and leaves the callback alone. Call join before asking for a
    // second video: assigning to a joinable worker ends the program.
    void showRewardedVideo(std::function<void(bool)> completed) override {
        const AdResults::Ticket ticket = results.open(std::move(completed));
        worker = std::thread([this, ticket] {
            results.report(ticket, true);
            results.report(ticket, false);
        });
    }
    void deliver() override { results.deliver(); }
    void join() {
        if (worker.joinable())
            worker.join();
    }

private:
    AdResults results;
    std::thread worker;
};

TEST(Advertising, AThreadedProvidersResultReachesTheCallbackOnceOnTheMainLoop) {
    TestWorld t;
    auto ads = std::make_unique<ThreadedAds>();
    // Taken before the move, since join is not part of Advertising and the world owns the service
    // from the next line on.
    ThreadedAds& provider = *ads;
    t.world.setAds(std::move(ads));
    std::vector<Answer> answers;
    t.world.ads().showRewardedVideo([&](bool watched) { answers.push_back({watched, std::this_thread::get_id()}); });
    // Waits until both reports are in, so the check that follows does not depend on which thread
    // runs first.
    provider.join();
    EXPECT_TRUE(answers.empty()) << "nothing is called from the provider's thread";
    // One delivery is enough for an answer; the further frames give a second one the chance to
    // show.
    t.frames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].watched);
    EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
}

TEST(Advertising, ResultsOfDroppedOrUnknownRequestsAreIgnored) {
    AdResults results;
    int calls = 0;
    const AdResults::Ticket dropped = results.open([&](bool) { ++calls; });
    results.drop(dropped);
    results.report(dropped, true);
    results.report(12345, true);
    results.deliver();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(results.pending(), 0u);
}

TEST(Advertising, HeadlessModesAnswerOnTheNextDeliveryOrNever) {
    struct Case {
        AdMode mode;
        std::vector<bool> answers;
    };
    for (const Case& c : {Case{AdMode::Watched, {true}}, Case{AdMode::Skipped, {false}}, Case{AdMode::None, {}}}) {
        Time clock;
        SimulatedAdvertising ads(clock, c.mode);
        std::vector<bool> answers;
        ads.showRewardedVideo([&](bool watched) { answers.push_back(watched); });
        EXPECT_TRUE(answers.empty()) << "never inside the request";
        ads.showInterstitial();
        EXPECT_EQ(ads.screen(), nullptr);
        for (int i = 0; i < 3; ++i)
            ads.deliver();
        EXPECT_EQ(answers, c.answers);
    }
}

// The overlay, driven as the window drives it: frames of real time and presses of its button.
struct Overlay {
    Overlay() : ads(clock, AdMode::Overlay) {}
    // Moves the clock in steps of 0.1 s and delivers after each, so the service sees the new time.
    // The margin of 1e-4 keeps float rounding in t from adding a step: 0.6 s gives six steps. A
    // length between steps is rounded up, so 0.25 s runs for 0.3 s.
    void run(float seconds, float timeScale = 1.0f) {
        clock.timeScale = timeScale;
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
            clock.advance(0.1f);
            ads.deliver();
        }
    }
    void requestVideo() {
        ads.showRewardedVideo([this](bool watched) { answers.push_back(watched); });
    }
    // Stands before ads because members are built in this order and ads is constructed from the
    // clock.
    Time clock;
    SimulatedAdvertising ads;
    std::vector<bool> answers;
};

TEST(Advertising, AnOverlayVideoCountsDownInRealTimeAndEndsWatchedOrSkipped) {
    Overlay watched;
    watched.requestVideo();
    ASSERT_NE(watched.ads.screen(), nullptr);
    EXPECT_EQ(watched.ads.screen()->kind, AdScreen::Kind::RewardedVideo);
    // Time scale 0 stops game time, so it has to be real time that brings the countdown to half a
    // second.
    watched.run(SimulatedAdvertising::videoSeconds - 0.5f, 0.0f);
    EXPECT_TRUE(watched.answers.empty());
    EXPECT_NEAR(watched.ads.screen()->secondsLeft, 0.5f, 1e-3f) << "a paused game does not pause the video";
    // Six steps against the half second left: the countdown ends on the way and the answer is
    // delivered without a press.
    watched.run(0.6f);
    EXPECT_EQ(watched.answers, std::vector<bool>{true});
    EXPECT_EQ(watched.ads.screen(), nullptr);
    watched.ads.pressButton();
    watched.run(0.2f);
    EXPECT_EQ(watched.answers, std::vector<bool>{true}) << "one answer per request";

    Overlay skipped;
    skipped.requestVideo();
    skipped.run(1.0f);
    ASSERT_TRUE(skipped.ads.screen()->buttonReady());
    skipped.ads.pressButton();
    EXPECT_EQ(skipped.ads.screen(), nullptr);
    EXPECT_TRUE(skipped.answers.empty()) << "the answer waits for the loop";
    skipped.run(SimulatedAdvertising::videoSeconds + 1.0f);
    EXPECT_EQ(skipped.answers, std::vector<bool>{false});
}

TEST(Advertising, AnOverlayInterstitialClosesOnlyAfterItsCountdownAndVideosWaitTheirTurn) {
    Overlay o;
    o.ads.showInterstitial();
    // The clock has not moved since the first request, so the two are merged and one press further
    // down clears both.
    o.ads.showInterstitial();
    o.requestVideo();
    ASSERT_NE(o.ads.screen(), nullptr);
    EXPECT_EQ(o.ads.screen()->kind, AdScreen::Kind::Interstitial);
    o.ads.pressButton();
    EXPECT_EQ(o.ads.screen()->kind, AdScreen::Kind::Interstitial) << "closed before its countdown ran out";
    // Two seconds past the countdown the interstitial is still up: unlike a video, it waits for
    // the button.
    o.run(SimulatedAdvertising::interstitialSeconds + 2.0f);
    ASSERT_NE(o.ads.screen(), nullptr);
    EXPECT_TRUE(o.ads.screen()->buttonReady());
    EXPECT_STREQ(o.ads.screen()->buttonText(), "Close");
    // No step runs between this press and the checks, so closing the interstitial must bring up
    // the waiting video at once.
    o.ads.pressButton();
    ASSERT_NE(o.ads.screen(), nullptr) << "two requests in one step make one interstitial";
    EXPECT_EQ(o.ads.screen()->kind, AdScreen::Kind::RewardedVideo);
    EXPECT_STREQ(o.ads.screen()->buttonText(), "Skip");
    o.run(SimulatedAdvertising::videoSeconds + 0.2f);
    EXPECT_EQ(o.answers, std::vector<bool>{true});
    EXPECT_EQ(o.ads.screen(), nullptr);
}

/// Counts its updates and its start.
class Ticking final : public Component {
public:
    int updates = 0;
    bool started = false;
    bool rang = false;
    void onStart() override { started = true; }
    void onUpdate() override { ++updates; }
    void Ring() { rang = true; }
    static void describe(TypeBuilder<Ticking>& t) { t.operation("Ring", &Ticking::Ring); }
};

// An advertisement covers the screen: under it no update runs, game time stands, timed
// sequences wait and a new object (a scene loaded behind the advertisement) does not start;
// it all goes on once the advertisement has closed, while real time counted it down.
TEST(Advertising, TheGameStandsStillUnderAnAdvertisementAndGoesOnAfterIt) {
    // A static is initialised once per process, so running the test again does not register the
    // type again.
    static const bool registered = [] {
        types().add<Ticking>("Ticking");
        return true;
    }();
    (void)registered;
    TestWorld t;
    t.world.setAds(std::make_unique<SimulatedAdvertising>(t.world.time, AdMode::Overlay));
    Ticking& before = t.world.createObject("before").addComponent<Ticking>();
    t.frames(2);
    // Due after half a second of game time, which is well inside the 60 frames run under the
    // advertisement.
    before.invoke("Ring", 0.5f);
    ASSERT_TRUE(t.world.ads().showInterstitial());
    Ticking& later = t.world.createObject("later").addComponent<Ticking>();
    const int updates = before.updates;
    const double gameTime = t.world.time.time;
    t.frames(60);
    EXPECT_EQ(before.updates, updates);
    EXPECT_EQ(t.world.time.time, gameTime);
    EXPECT_FALSE(before.rang);
    EXPECT_FALSE(later.started);
    ASSERT_NE(t.world.ads().screen(), nullptr);
    t.frames(static_cast<int>(SimulatedAdvertising::interstitialSeconds * 60));
    t.world.ads().pressButton();
    // Ring still has nearly its whole half second to wait, and 40 frames at 60 a second give about
    // 0.67 s.
    t.frames(40);
    EXPECT_TRUE(later.started);
    EXPECT_GT(before.updates, updates);
    EXPECT_TRUE(before.rang);
}

// Interstitials are capped by real time, as networks cap them: a paused game (time scale 0)
// does not stretch the interval.
TEST(Advertising, InterstitialsAreCappedToOneAnIntervalOfRealTime) {
    struct Request {
        double at;
        bool shown;
    };
    // The interval counts from the last interstitial shown, and refused requests do not restart
    // it: the one at 90 s passes although 89.9 s was refused. The next interval then starts at 90
    // s, so 120 s is too early and 185 s, 95 s later, passes.
    const std::vector<Request> requests{{0.0, true},  {30.0, false},  {89.9, false},
                                        {90.0, true}, {120.0, false}, {185.0, true}};
    Time clock;
    clock.timeScale = 0.0f;
    SimulatedAdvertising ads(clock, AdMode::Watched);
    for (const Request& r : requests) {
        clock.advance(static_cast<float>(r.at - clock.unscaledTime));
        log::clear();
        EXPECT_EQ(ads.showInterstitial(), r.shown) << "at " << r.at << " s";
        EXPECT_EQ(log::contains(log::Level::Info, "Ads: interstitial shown"), r.shown) << "at " << r.at << " s";
        EXPECT_EQ(log::contains(log::Level::Info, "Ads: interstitial not shown"), !r.shown) << "at " << r.at << " s";
        EXPECT_EQ(log::contains(log::Level::Info, "at most one every 90 s"), !r.shown) << "at " << r.at << " s";
    }
}

TEST(Advertising, ACappedOverlayRequestPutsNothingOnScreen) {
    Overlay o;
    EXPECT_TRUE(o.ads.showInterstitial());
    o.run(SimulatedAdvertising::interstitialSeconds + 0.5f);
    o.ads.pressButton();
    ASSERT_EQ(o.ads.screen(), nullptr);
    EXPECT_FALSE(o.ads.showInterstitial());
    EXPECT_EQ(o.ads.screen(), nullptr);
    o.requestVideo();
    ASSERT_NE(o.ads.screen(), nullptr) << "a video the player asked for is never capped";
    EXPECT_EQ(o.ads.screen()->kind, AdScreen::Kind::RewardedVideo);
}

class AdSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests running side by side out of each other's
        // directory.
        dir =
            std::filesystem::temp_directory_path() / ("hari-ads-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Replaces the file's former text. The stream is a temporary, so it is flushed and closed at
    // the end of its statement, before the caller reads the file.
    std::filesystem::path write(const std::string& text) {
        const std::filesystem::path file = dir / "ads.json";
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path dir;
};

TEST_F(AdSettingsFile, TheAssetsSetTheIntervalTheWorldHandsToThePackage) {
    write(R"({"interstitialInterval": 10})");
    World world;
    log::clear();
    EXPECT_TRUE(world.loadAssets(dir));
    EXPECT_FLOAT_EQ(world.adSettings.interstitialInterval, 10.0f);
    SimulatedAdvertising ads(world.time, AdMode::Watched, world.adSettings);
    EXPECT_TRUE(ads.showInterstitial());
    // 9 s is refused and 10 s passes, so an interval that has just run out counts as over.
    world.time.advance(9.0f);
    EXPECT_FALSE(ads.showInterstitial());
    world.time.advance(1.0f);
    EXPECT_TRUE(ads.showInterstitial());
}

TEST_F(AdSettingsFile, ABadValueIsAnErrorNamingFileAndKeyAndTheDefaultHolds) {
    struct Case {
        const char* text;
        const char* named;
    };
    // The fourth case misspells the key: an unknown key is an error too, not skipped in silence.
    for (const Case& c : {Case{R"({"interstitialInterval": -5})", "'interstitialInterval'"},
                          Case{R"({"interstitialInterval": "soon"})", "'interstitialInterval'"},
                          Case{R"({"interstitialInterval": null})", "'interstitialInterval'"},
                          Case{R"({"interstitialIntervall": 30})", "'interstitialIntervall'"},
                          Case{"[90]", "expected an object"}, Case{"{", "malformed JSON"}}) {
        log::clear();
        AdSettings settings;
        EXPECT_FALSE(settings.load(write(c.text))) << c.text;
        EXPECT_FLOAT_EQ(settings.interstitialInterval, AdSettings::defaultInterstitialInterval) << c.text;
        ASSERT_EQ(log::entries().size(), 1u) << c.text;
        const log::Entry& line = log::entries()[0];
        EXPECT_EQ(line.level, log::Level::Error);
        EXPECT_NE(line.text.find("ads.json"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.named), std::string::npos) << line.text;
    }
    log::clear();
    AdSettings missing;
    // A file that does not exist is no error: load succeeds, keeps the default and logs nothing.
    EXPECT_TRUE(missing.load(dir / "none.json"));
    EXPECT_FLOAT_EQ(missing.interstitialInterval, AdSettings::defaultInterstitialInterval);
    EXPECT_TRUE(log::entries().empty());
}

TEST(Advertising, TheOverlayButtonStaysOnScreenAtEveryShape) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{320, 240}}) {
        const ScreenRect b = AdScreen::buttonRect(w, h);
        EXPECT_GT(b.width, 0.0f);
        EXPECT_GE(b.x, 0.0f);
        EXPECT_LE(b.x + b.width, static_cast<float>(w));
        EXPECT_GE(b.y, 0.0f);
        EXPECT_LE(b.y + b.height, static_cast<float>(h));
    }
}

} // namespace
} // namespace hari::test

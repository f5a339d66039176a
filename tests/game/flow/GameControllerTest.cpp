/*
 * Checks that the controller loads the stored level and maxima onto the player, turns experience
 * into levels, answers a death with a respawn or a game over, saves, quits and survives a change
 * of scene. Most tests build a Game from the values to store, call start(), act on the controller
 * or its hero, and read back the interface, the store and the log. Delays have to be passed with
 * run(), and loads and destructions are looked at after a frame. Tests about a covering
 * advertisement first replace the fixture's counting one with SimulatedAdvertising.
 */
#include "game/flow/GameFixture.h"

#include "engine/World.h"
#include "engine/ads/SimulatedAdvertising.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/Orangmati.h"
#include "game/progression/ExperienceBar.h"
#include "kits/menu/PauseController.h"

#include <functional>
#include <limits>
#include <map>

namespace hari::test {
namespace {

// The controller hangs under "rig", so keeping it means keeping the root above it as well; with
// the setting off both go with the old scene.
TEST(GameController, KeepsItsRootAcrossSceneLoadsUnlessToldNot) {
    for (bool keep : {true, false}) {
        TestWorld t;
        ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/teleport"));
        t.load({{"objects",
                 {{{"id", "rig"}},
                  {{"id", "controller"},
                   {"parent", "rig"},
                   {"components", {{{"type", "GameController"}, {"dontDestroyOnLoad", keep}}}}}}}});
        ASSERT_TRUE(t.world.scenes().loadScene("City"));
        t.frames(1);
        EXPECT_EQ(t.world.findById("rig") != nullptr, keep) << "dontDestroyOnLoad " << keep;
        EXPECT_EQ(t.world.findById("controller") != nullptr, keep) << "dontDestroyOnLoad " << keep;
    }
}

TEST(GameController, StartsWithTheDefaultsWhenNothingIsStored) {
    Game g;
    g.start();
    EXPECT_EQ(g.gc().gameObject().name, "Controller Instance");
    EXPECT_EQ(g.gc().currentPlayer.get(), &g.t.object("player"));
    EXPECT_EQ(g.gc().level, 1);
    EXPECT_EQ(g.hero().maxHealth, 100);
    EXPECT_EQ(g.hero().maxStamina, 100.0f);
    EXPECT_EQ(g.bar().maxValue(), 100.0f);
    EXPECT_EQ(g.bar().value(), 0.0f);
    EXPECT_EQ(g.text("line"), "Init Scene");
    EXPECT_EQ(g.countLogged("No saved data found, starting with default values."), 1);
    // Game time stands still from here, so the notice can only leave by a clock that ignores
    // timeScale.
    g.t.world.time.timeScale = 0.0f;
    g.t.run(3.1f);
    EXPECT_EQ(g.text("line"), "") << "a notice goes after three seconds of real time";
}

TEST(GameController, LoadsTheStoredLevelAndMaximaOntoThePlayer) {
    // Every number differs from its default of 1, 0, 100 and 100, so a value that was not loaded
    // shows up.
    Game g({{"PlayerLevel", 4}, {"PlayerExp", 30}, {"PlayerMaxHealth", 120}, {"PlayerMaxStamina", 130}});
    g.start();
    EXPECT_EQ(g.text("level"), "4");
    EXPECT_EQ(g.gc().currentExp, 30.0f);
    EXPECT_EQ(g.bar().value(), 30.0f);
    EXPECT_EQ(g.text("exp"), "EXP: 30%") << "the text shows the loaded experience from the first frame";
    EXPECT_EQ(g.hero().maxHealth, 120);
    EXPECT_EQ(g.hero().maxStamina, 130.0f);
    EXPECT_EQ(g.gc().maxHealth, 120);
    EXPECT_EQ(g.gc().maxStamina, 130);
    EXPECT_FALSE(logged(log::Level::Info, "No saved data found"));
}

TEST(GameController, AStoredLevelWithoutMaximaKeepsTheStartingOnes) {
    // Maxima that are not stored must fall back to 100, not to 0, which would leave the player
    // without health.
    Game g({{"PlayerLevel", 2}});
    g.start();
    EXPECT_EQ(g.hero().maxHealth, 100);
    EXPECT_EQ(g.hero().maxStamina, 100.0f);
}

TEST(GameController, ALevelUpRaisesTheMaximaStoresThemAndShowsTheBanner) {
    Game g;
    g.start();
    // Exactly one bar: 100 points give level 2 with nothing left over, and each maximum grows by
    // 5.
    g.gc().GainExperience(100);
    EXPECT_EQ(g.gc().level, 2);
    EXPECT_EQ(g.hero().maxHealth, 105);
    EXPECT_EQ(g.hero().maxStamina, 105.0f);
    EXPECT_EQ(g.stored("PlayerLevel"), 2);
    EXPECT_EQ(g.stored("PlayerMaxHealth"), 105);
    EXPECT_EQ(g.stored("PlayerMaxStamina"), 105);
    EXPECT_EQ(g.stored("PlayerExp"), 0);
    EXPECT_EQ(g.text("level"), "2");
    // A level-up writes the text without the percent sign that it has after loading.
    EXPECT_EQ(g.text("exp"), "EXP: 0");
    EXPECT_TRUE(g.hud("banner").activeSelf());
    g.t.run(2.9f);
    EXPECT_TRUE(g.hud("banner").activeSelf());
    g.t.run(0.2f);
    EXPECT_FALSE(g.hud("banner").activeSelf()) << "the banner shows for 3 seconds";
}

TEST(GameController, ALevelUpThatLiftsHealthPastItsCapCountsButGrantsNothingElse) {
    Game g;
    g.start();
    // 295 + 5 reaches the cap of 300, and the level-up ends there: level and health have already
    // changed, while stamina, level text, save and banner would come later and are left out.
    g.hero().maxHealth = 295;
    g.gc().GainExperience(100);
    EXPECT_EQ(g.gc().level, 2);
    EXPECT_TRUE(logged(log::Level::Info, "Level Up! New Level: 2"));
    EXPECT_EQ(g.hero().maxHealth, 300);
    EXPECT_EQ(g.hero().maxStamina, 100.0f) << "stamina is skipped";
    EXPECT_EQ(g.text("exp"), "EXP: 0") << "the bar text comes before the cap";
    EXPECT_EQ(g.text("level"), "?");
    EXPECT_FALSE(g.t.world.prefs().hasKey("PlayerLevel")) << "nothing is saved";
    EXPECT_FALSE(g.hud("banner").activeSelf());
}

TEST(GameController, StaminaAtItsCapStopsTheLevelUpBeforeTheSave) {
    Game g;
    g.start();
    // Health is raised before stamina is looked at, so it keeps its 105. The result of 300.5 shows
    // that the cap ends the level-up and does not clamp the value.
    g.hero().maxStamina = 295.5f;
    g.gc().GainExperience(100);
    EXPECT_EQ(g.hero().maxHealth, 105);
    EXPECT_EQ(g.hero().maxStamina, 300.5f);
    EXPECT_FALSE(g.t.world.prefs().hasKey("PlayerLevel"));
}

TEST(GameController, TheLastLevelIsCountedButNothingIsSaved) {
    // One below the last level, 99: the gain raises the counter and logs it, then ends before the
    // reward and the save, so the store still holds 98.
    Game g({{"PlayerLevel", 98}, {"PlayerExp", 0}, {"PlayerMaxHealth", 100}, {"PlayerMaxStamina", 100}});
    g.start();
    g.gc().GainExperience(100);
    EXPECT_EQ(g.gc().level, 99);
    EXPECT_TRUE(logged(log::Level::Info, "Level Up! New Level: 99"));
    EXPECT_TRUE(logged(log::Level::Info, "Maximum level reached. Cannot gain more experience."));
    EXPECT_EQ(g.stored("PlayerLevel"), 98);
    EXPECT_EQ(g.hero().maxHealth, 100);
}

int countLevelUpLines() {
    int n = 0;
    for (const log::Entry& e : log::entries())
        n += e.text.starts_with("Level Up!");
    return n;
}

TEST(GameController, GainsAtTheIntegersLimitEndAtOnceInOneLineAndNeverWrap) {
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        int gain;
        int maxLevel;
        int levelAfter;
        int healthAfter;
        const char* line;
    };
    // The number of full bars that a single gain can turn into levels. It is 100 here, as the
    // expected lines show, so the largest gain gives level 1 + 100 = 101 and health 100 + 5 * 100
    // = 600.
    const int bars = progression::maxBarsHeld;
    // Levels at or past maxLevel are counted but bring no health. From 90 with a last level of 99,
    // a gain of 5000 is 50 bars: the level ends at 140, yet only 91 to 98 are rewarded, 8 * 5 =
    // 40. From three below the largest integer only two steps are rewarded, giving 110, and the
    // level stays at the limit instead of wrapping.
    const std::vector<Case> cases{
        {"the largest gain", {}, most, most, 1 + bars, 100 + 5 * bars, "Level Up! 100 levels at once. New Level: 101"},
        {"a gain of one onto the largest stored experience",
         {{"PlayerLevel", 3}, {"PlayerExp", most}},
         1,
         most,
         3 + bars,
         100 + 5 * bars,
         "Level Up! 100 levels at once. New Level: 103"},
        {"a level-up at the largest level",
         {{"PlayerLevel", most}},
         100,
         most,
         most,
         100,
         "Level Up! New Level: 2147483647"},
        {"many level-ups reaching the largest level",
         {{"PlayerLevel", most - 3}},
         5000,
         most,
         most,
         110,
         "Level Up! 50 levels at once. New Level: 2147483647"},
        {"many level-ups at the largest health",
         {{"PlayerLevel", 1}, {"PlayerMaxHealth", most}},
         5000,
         most,
         51,
         most,
         "Level Up! 50 levels at once. New Level: 51"},
        {"many level-ups past the last level",
         {{"PlayerLevel", 90}},
         5000,
         99,
         140,
         100 + 5 * 8,
         "Level Up! 50 levels at once. New Level: 140"},
    };
    for (const Case& c : cases) {
        Game g(c.stored);
        g.start();
        g.gc().maxLevel = c.maxLevel;
        g.gc().GainExperience(c.gain);
        EXPECT_EQ(g.gc().level, c.levelAfter) << c.what;
        EXPECT_EQ(g.hero().maxHealth, c.healthAfter) << c.what;
        // No full bar may be left over after the gain, and the remainder may not be negative,
        // which is how a wrapped sum could show.
        EXPECT_LT(g.gc().currentExp, g.gc().maxExp) << c.what;
        EXPECT_GE(g.gc().currentExp, 0.0f) << c.what;
        EXPECT_EQ(countLevelUpLines(), 1) << c.what;
        EXPECT_EQ(g.countLogged(c.line), 1) << c.what;
        // At most one, because a gain whose levels are not rewarded saves nothing.
        EXPECT_LE(g.countLogged("Player data saved!"), 1) << c.what;
    }
}

TEST(GameController, ALargeGainCountsItsRewardedLevelsAndSavesThemOnce) {
    Game g;
    g.start();
    // 1500 points are 15 bars: level 1 + 15 = 16 and maxima of 100 + 15 * 5 = 175, reached in one
    // step with one save.
    g.gc().GainExperience(1500);
    EXPECT_EQ(g.gc().level, 16);
    EXPECT_EQ(g.hero().maxHealth, 175);
    EXPECT_EQ(g.hero().maxStamina, 175.0f);
    EXPECT_EQ(g.countLogged("Level Up! 15 levels at once. New Level: 16"), 1);
    EXPECT_EQ(g.countLogged("Player data saved!"), 1);
    EXPECT_EQ(g.stored("PlayerLevel"), 16);
    EXPECT_EQ(g.stored("PlayerMaxHealth"), 175);
    EXPECT_EQ(g.stored("PlayerExp"), 0);
    EXPECT_EQ(g.text("level"), "16");
    EXPECT_TRUE(g.hud("banner").activeSelf());

    // 250 points are two bars and 50 left over. Each of the two levels logs and saves for itself,
    // so the count of saves goes from 1 to 3.
    g.gc().GainExperience(250);
    EXPECT_EQ(g.gc().level, 18) << "a gain of a few bars still levels up one bar at a time";
    EXPECT_EQ(g.countLogged("Level Up! New Level: 17"), 1);
    EXPECT_EQ(g.countLogged("Level Up! New Level: 18"), 1);
    EXPECT_EQ(g.countLogged("Player data saved!"), 3);
}

TEST(GameController, StaminaBeyondTheIntegersRangeIsStoredAtItsLimit) {
    constexpr int most = std::numeric_limits<int>::max();
    // Converting a float outside the range of int is undefined in C++, so the value has to be
    // limited before the conversion. Inside the range the fraction is cut off, 299.9 to 299. The
    // smallest int is written as -most - 1 because it lies one further from zero than the largest.
    const std::pair<float, int> cases[] = {{1e30f, most}, {-1e30f, -most - 1}, {299.9f, 299}};
    for (const auto& [stamina, stored] : cases) {
        Game g;
        g.start();
        g.hero().maxStamina = stamina;
        g.t.world.applicationQuit();
        EXPECT_EQ(g.stored("PlayerMaxStamina"), stored) << stamina;
    }
}

TEST(GameController, KeepsWhatWasEarnedInsideALevelAtEveryWayOut) {
    // Each entry leaves the game by another road and steps the frame that a destruction or a load
    // needs to take place; the end of the application is checked without one.
    const std::map<std::string, std::function<void(Game&)>> ways{
        {"the application ends", [](Game& g) { g.t.world.applicationQuit(); }},
        {"a teleporter takes player and controller away",
         [](Game& g) {
             g.t.world.destroy(g.t.object("player"));
             g.t.world.destroy(g.gc().gameObject());
             g.t.frames(1);
         }},
        {"the scene changes",
         [](Game& g) {
             g.t.world.scenes().loadScene("Street");
             g.t.frames(1);
         }},
        {"the pause menu's Main Menu",
         [](Game& g) {
             g.t.object("hud.canvas").getComponent<kits::PauseController>()->MainMenu();
             g.t.frames(1);
         }},
    };
    for (const auto& [way, leave] : ways) {
        Game g;
        g.start();
        // The first gain levels up and saves an experience of 0; the following 70 fill no bar and
        // exist only in memory until the controller stores them on leaving.
        g.gc().GainExperience(100);
        g.gc().GainExperience(70);
        ASSERT_EQ(g.stored("PlayerExp"), 0) << "only the level-up has saved so far";
        leave(g);
        EXPECT_EQ(g.stored("PlayerLevel"), 2) << way;
        EXPECT_EQ(g.stored("PlayerExp"), 70) << way;
        EXPECT_EQ(g.stored("PlayerMaxHealth"), 105) << way;
        EXPECT_EQ(g.stored("PlayerMaxStamina"), 105) << way;
    }
}

TEST(GameController, ThePauseMenusMainMenuSavesTheSceneInPlay) {
    Game g;
    g.start();
    g.t.object("hud.canvas").getComponent<kits::PauseController>()->MainMenu();
    g.t.frames(1);
    // The name stored is that of the scene being left, although the loading screen is already
    // active when it is read here.
    EXPECT_EQ(g.t.world.prefs().getString("sceneName"), "Yard");
    EXPECT_EQ(g.stored("Saved"), 1);
    EXPECT_EQ(g.t.world.scenes().activeScene(), "LoadingScreen") << "on the way to the main menu";
}

TEST(GameController, GameOverFourSecondsAfterThePlayerDies) {
    // A player can go by dying or by having its object destroyed, and the controller has to notice
    // both.
    for (bool destroyed : {false, true}) {
        Game g;
        g.start();
        if (destroyed)
            g.t.world.destroy(g.t.object("player"));
        else
            g.hero().Die();
        g.t.frames(1);
        EXPECT_EQ(g.text("line"), "Restarting Scene...") << "destroyed " << destroyed;
        // With the frame above this comes to about 3.92 seconds, short of four; the next 0.15 goes
        // past it.
        g.t.run(3.9f);
        EXPECT_EQ(g.ads->interstitials, 0);
        EXPECT_FALSE(g.hud("over").activeSelf());
        g.t.run(0.15f);
        EXPECT_EQ(g.ads->interstitials, 1) << "destroyed " << destroyed;
        EXPECT_TRUE(g.hud("over").activeSelf());
        EXPECT_FALSE(g.hud("ui").activeSelf());
        EXPECT_FALSE(g.hud("controls").activeSelf());
        EXPECT_EQ(g.t.world.scenes().activeScene(), "Yard") << "the scene stays loaded";
    }
}

TEST(GameController, AMissingPanelStopsGameOverThere) {
    Game g;
    g.start();
    // The panels are handled in a fixed order: with hilang empty, Gameover() shows "over", logs
    // the error and returns before it reaches "controls".
    g.gc().hilang = {};
    g.gc().Gameover();
    EXPECT_TRUE(g.hud("over").activeSelf()) << "done before the missing one stays done";
    EXPECT_TRUE(g.hud("controls").activeSelf());
    EXPECT_TRUE(logged(log::Level::Error, "GameController on 'Controller Instance': hilang is not set"));
}

TEST(GameController, ADeadPlayerIsRespawnedFromThePrefabAtTheSpawnPoint) {
    Game g;
    g.start();
    std::string error;
    // With a prefab and a spawn point set before the death, the same four seconds end in a respawn
    // instead of a game over.
    g.gc().playerPrefab = g.t.world.scenes().templateRoot("Hero", error);
    g.gc().spawnPoint = g.t.object("spawn");
    g.gc().destroyBodyAfterDead = true;
    g.hero().maxHealth = 150;
    g.hero().Die();
    g.t.run(4.05f);
    ASSERT_TRUE(g.gc().currentController);
    EXPECT_EQ(g.gc().currentPlayer->name, "Hero(Clone)");
    EXPECT_LT(glm::length(g.gc().currentPlayer->position() - math::Vec3{3, 0, 4}), 1e-4f);
    EXPECT_EQ(g.gc().currentController->supervisor.get(), &g.gc());
    EXPECT_EQ(g.ads->interstitials, 0) << "a respawn is no game over";
    EXPECT_FALSE(g.hud("over").activeSelf());
    g.t.frames(1);
    EXPECT_EQ(g.t.world.findById("player"), nullptr) << "the old body is destroyed";
}

TEST(GameController, StrippingADeadPlayerLeavesOnlyItsLooks) {
    TestWorld t;
    t.load({{"objects",
             {{{"id", "body"},
               {"components",
                {{{"type", "ThirdPersonCharacter"}}, {{"type", "MeshRenderer"}}, {{"type", "CapsuleCollider"}}}}}}}});
    kits::PlayerSupervisor::stripPlayer(t.object("body"));
    t.frames(1);
    ASSERT_EQ(t.object("body").components().size(), 1u);
    EXPECT_NE(t.object("body").getComponent<MeshRenderer>(), nullptr);
}

TEST(GameController, QuittingShowsAnAdvertHidesTheInterfaceAndReturnsToTheMainMenu) {
    Game g;
    g.start();
    g.gc().kamera = g.t.object("camera");
    g.gc().Quitgame();
    EXPECT_EQ(g.ads->interstitials, 1);
    EXPECT_FALSE(g.hud("ui").activeSelf());
    EXPECT_FALSE(g.hud("controls").activeSelf());
    g.t.frames(3);
    EXPECT_EQ(g.t.world.scenes().activeScene(), "MainMenu");
    EXPECT_EQ(g.t.world.findById("camera"), nullptr);
    EXPECT_EQ(flow::GameController::instance(), &g.gc()) << "the controller lives on";
    EXPECT_FALSE(g.hud("canvas").activeSelf()) << "its interface is hidden where there is no player";
}

// In the window an advertisement covers everything: the game-over text waits for it to close,
// and quitting from the panel takes the panel away before the advertisement and loads the main
// menu only after it.
TEST(GameController, GameOverTextIsNeverUnderAnAdvertisement) {
    Game g;
    AdSettings everyTime;
    everyTime.interstitialInterval = 0.0f;
    // Replaces the counting advertising with one whose screen stays up until a button press closes
    // it.
    g.t.world.setAds(std::make_unique<SimulatedAdvertising>(g.t.world.time, AdMode::Overlay, everyTime));
    g.start();
    Advertising& ads = g.t.world.ads();
    const auto textUnderAd = [&] { return ads.screen() && g.hud("over").activeInHierarchy(); };
    g.hero().Die();
    g.t.run(4.05f);
    ASSERT_NE(ads.screen(), nullptr) << "the interstitial of the game over";
    EXPECT_FALSE(g.hud("over").activeSelf());
    EXPECT_FALSE(g.hud("ui").activeSelf()) << "nor is the interface left under it";
    // Up to four seconds of frames with a press on each; the loop ends as soon as the screen has
    // closed.
    for (int frame = 0; frame < 240 && ads.screen(); ++frame) {
        g.t.frames(1);
        ads.pressButton();
        ASSERT_FALSE(textUnderAd()) << "frame " << frame;
    }
    ASSERT_EQ(ads.screen(), nullptr);
    g.t.frames(1);
    EXPECT_TRUE(g.hud("over").activeSelf()) << "the game over follows the closed advertisement";

    g.gc().Quitgame();
    ASSERT_NE(ads.screen(), nullptr);
    EXPECT_FALSE(textUnderAd());
    // A second with the advertisement still open: the load has to wait for the press below.
    g.t.run(1.0f);
    EXPECT_EQ(g.t.world.scenes().activeScene(), "Yard") << "the main menu does not load under the advertisement";
    g.t.run(SimulatedAdvertising::interstitialSeconds);
    ads.pressButton();
    g.t.frames(3);
    EXPECT_EQ(g.t.world.scenes().activeScene(), "MainMenu");
}

TEST(GameController, ACappedInterstitialLeavesTheGameOverAtOnce) {
    Game g;
    // The default settings keep an interval between interstitials. The first one, shown and closed
    // here, starts that interval, so the one Gameover() asks for is refused and the panel appears
    // within the same call.
    g.t.world.setAds(std::make_unique<SimulatedAdvertising>(g.t.world.time, AdMode::Overlay));
    g.start();
    EXPECT_TRUE(g.t.world.ads().showInterstitial());
    g.t.run(SimulatedAdvertising::interstitialSeconds + 0.5f);
    g.t.world.ads().pressButton();
    g.t.frames(1);
    g.gc().Gameover();
    EXPECT_EQ(g.t.world.ads().screen(), nullptr);
    EXPECT_TRUE(logged(log::Level::Info, "Ads: interstitial not shown"));
    EXPECT_TRUE(g.hud("over").activeSelf());
}

TEST(GameController, QuickSaveStoresTheSceneAndQuickLoadGoesThere) {
    Game g;
    g.start();
    g.gc().LoadGames();
    EXPECT_TRUE(logged(log::Level::Warning, "No saved game data found."));
    g.gc().SaveGames();
    EXPECT_EQ(g.t.world.prefs().getString("sceneName"), "Yard");
    EXPECT_EQ(g.stored("Saved"), 1);
    EXPECT_EQ(g.ads->interstitials, 1);

    // Emptied so that the check below proves that loading the current scene logs nothing, not even
    // a warning.
    log::clear();
    g.gc().LoadGames();
    g.t.frames(1);
    EXPECT_EQ(g.t.world.scenes().activeScene(), "Yard");
    EXPECT_TRUE(log::entries().empty()) << "the saved scene is the one in play: nothing happens";

    // One name shaped like a path and one merely unknown: both are refused as not being in the
    // build list, and the scene in play stays.
    for (const std::string bad : {"../x", "Nowhere"}) {
        g.t.world.prefs().setString("sceneName", bad);
        g.gc().LoadGames();
        g.t.frames(1);
        EXPECT_EQ(g.t.world.scenes().activeScene(), "Yard");
        EXPECT_TRUE(logged(log::Level::Error, "the stored sceneName '" + bad + "' is not a scene of the build list"));
    }
    g.t.world.prefs().setString("sceneName", "Street");
    g.gc().LoadGames();
    g.t.frames(1);
    EXPECT_EQ(g.t.world.scenes().activeScene(), "Street");
}

TEST(GameController, LivesOnAcrossLoadsWhileTheNextScenesControllerLeaves) {
    Game g;
    g.start();
    flow::GameController* first = &g.gc();
    // 130 points in all: level 2 is saved at once, while the remaining 30 are in memory and must
    // come along with the surviving controller.
    g.gc().GainExperience(100);
    g.gc().GainExperience(30);
    // Opens the game-over panel first, so that the next scene has something to close.
    g.gc().Gameover();
    ASSERT_TRUE(g.t.world.scenes().loadScene("Street"));
    g.t.frames(2);
    EXPECT_EQ(flow::GameController::instance(), first);
    EXPECT_EQ(g.t.world.findObjectsOfType<flow::GameController>().size(), 1u);
    EXPECT_EQ(g.t.world.findById("hud.Hud"), &g.gc().gameObject()) << "the newcomer's copy is gone";
    EXPECT_EQ(g.gc().gameObject().name, "Controller Instance");
    EXPECT_EQ(g.gc().currentPlayer->name, "Hari in the Street") << "the new scene's player is found";
    EXPECT_EQ(g.hero().maxHealth, 105) << "with the maxima earned so far";
    EXPECT_EQ(g.hero().maxStamina, 105.0f);
    EXPECT_EQ(g.gc().level, 2);
    EXPECT_GT(g.gc().currentExp, 30.0f);
    // Had the newcomer stored its own values on leaving, the 30 would have been overwritten.
    EXPECT_EQ(g.stored("PlayerExp"), 30) << "the newcomer leaves without storing its own defaults";
    EXPECT_FALSE(g.hud("over").activeSelf()) << "a new scene starts in play";
    EXPECT_TRUE(g.hud("ui").activeSelf());
}

TEST(Orangmati, PaysMoneyAndExperienceThenLeaves) {
    Game g({{"Money", 3}});
    g.start();
    GameObject& foe = g.t.world.createObject("Foe");
    auto& reward = foe.addComponent<flow::Orangmati>();
    reward.activateObject = true;
    reward.Mokad();
    EXPECT_EQ(g.stored("Money"), 13);
    EXPECT_NEAR(g.gc().currentExp, 10.0f + 1.0f / 60.0f, 1e-4f) << "the controller in charge gains the experience";
    g.t.run(4.9f);
    EXPECT_TRUE(foe.activeSelf());
    // 4.9 + 0.2 seconds go past the five after which the foe is switched off. It is deactivated,
    // not destroyed, so the reference can still be read.
    g.t.run(0.2f);
    EXPECT_FALSE(foe.activeSelf());
}

} // namespace
} // namespace hari::test

/*
 * Checks how progress is written, restored and cleared: the scene name and player position, the
 * story's event tables, and the buttons that continue a game. Most of this state passes through a
 * PreferenceStore, and a restart is played by ending one world and opening another store on the
 * same folder. The event tables are static and outlive a world, so tests that fill them also have
 * to empty them. Managers read the store as their scene starts, so stored values must be in place
 * before that scene is loaded or has run its first frame.
 */
#include "game/events/EventActivator.h"
#include "game/events/EventSetting.h"
#include "game/events/EventTableStore.h"
#include "game/flow/ContinueButtons.h"
#include "game/flow/MainMenuController.h"
#include "game/flow/SaveGame.h"
#include "game/flow/SaveLoadManager.h"

#include "support/CountingAds.h"
#include "support/SceneFolderWorld.h"

#include "engine/ui/Text.h"

#include <unistd.h>

namespace hari::test {
namespace {

namespace fs = std::filesystem;

/// A data folder of its own per test, removed afterwards.
class SaveLoad : public ::testing::Test {
protected:
    // The process id and the test's name keep parallel runs apart. Removing the folder first also
    // covers what an aborted run with the same name may have left.
    void SetUp() override {
        data = fs::temp_directory_path() / ("hari-saves-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }
    // Every call opens another store on the same folder, which is how a second world gets to see
    // what the first one wrote.
    std::unique_ptr<PreferenceStore> store() const { return std::make_unique<PreferenceStore>(data); }

    fs::path data;
};

// Looks the manager up at each use, because a scene change replaces the object and would leave a
// kept reference dangling.
flow::SaveLoadManager& saves(SceneFolderWorld& w) { return *w.object("saves").getComponent<flow::SaveLoadManager>(); }

TEST_F(SaveLoad, TheSavedPositionComesBackInTheSavedSceneAfterARestart) {
    {
        // The inner scope ends the first world before the second opens the same folder, as closing
        // and restarting the game would.
        SceneFolderWorld w(flowFixtures(), "Yard", store());
        w.frames(1);
        w.object("player").setPosition({4.0f, 0.5f, -3.0f});
        saves(w).SaveGame();
        EXPECT_TRUE(logged(log::Level::Info, "Game Saved"));
    }
    // Starts in Room on purpose: ending up in Yard can then only come from the save.
    SceneFolderWorld w(flowFixtures(), "Room", store());
    w.frames(1);
    ASSERT_EQ(w.active(), "Yard") << "the saved scene replaces the other one as that starts";
    w.frames(1);
    EXPECT_EQ(w.object("player").position(), math::Vec3(4.0f, 0.5f, -3.0f));
    EXPECT_TRUE(logged(log::Level::Info, "Game Loaded: Scene: Yard, Position: 4, 0.5, -3"));
}

// The player stands at 1, 0, 2 in Room unless a save moves it. A valid scene name without a
// position moves it to the origin, while a refused name or an empty store leaves it where it was.
TEST_F(SaveLoad, RestoringCopesWithMissingPiecesAndRefusesNamesOutsideTheBuildList) {
    struct Case {
        const char* what;
        std::function<void(PreferenceStore&)> stored;
        std::string scene;
        math::Vec3 player;
        const char* line;
    };
    const std::vector<Case> cases{
        {"nothing saved", [](PreferenceStore&) {}, "Room", {1, 0, 2}, "No saved game data found."},
        {"no position",
         [](PreferenceStore& p) { p.setString("sceneName", "Room"); },
         "Room",
         {0, 0, 0},
         "Game Loaded: Scene: Room, Position: 0, 0, 0"},
        {"a path",
         [](PreferenceStore& p) { p.setString("sceneName", "../Yard"); },
         "Room",
         {1, 0, 2},
         "The stored \"sceneName\" is '../Yard', which is not a scene of the build list"},
        {"a typo",
         [](PreferenceStore& p) { p.setString("sceneName", "Yrad"); },
         "Room",
         {1, 0, 2},
         "The stored \"sceneName\" is 'Yrad'"},
    };
    for (const Case& c : cases) {
        // Created without a scene so that the row's values are stored before Room and its manager
        // start.
        SceneFolderWorld w(flowFixtures());
        c.stored(w.world.prefs());
        ASSERT_TRUE(w.world.scenes().loadNow("Room"));
        w.frames(3);
        // Loads once more by hand, after three frames in which the manager's own restore at the
        // start has had time to finish.
        saves(w).LoadGame();
        w.frames(1);
        EXPECT_EQ(w.active(), c.scene) << c.what;
        EXPECT_EQ(w.object("player").position(), c.player) << c.what;
        // The rows are reported at different levels, so the line may appear at any of the three.
        // What matters here is that the outcome is named.
        EXPECT_TRUE(logged(log::Level::Info, c.line) || logged(log::Level::Warning, c.line) ||
                    logged(log::Level::Error, c.line))
            << c.what;
    }
}

TEST_F(SaveLoad, ASaveWithoutItsPlayerKeepsTheOldPositionAndClearSaveEmptiesTheStore) {
    SceneFolderWorld w(flowFixtures(), "Room");
    PreferenceStore& prefs = w.world.prefs();
    // An older position that the incomplete save must leave untouched.
    prefs.setFloat("PlayerPosX", 9.0f);
    // These keys are not written by SaveGame. They are here to show that ClearSave empties the
    // whole store, the quality setting included.
    for (const char* key : {"Day", "Outfit", "QualityLevel"})
        prefs.setInt(key, 4);
    w.frames(1);
    saves(w).player = {};
    // Without a player the scene name is still written, but the save stops at the missing
    // reference, before the position and the "Game Saved" line.
    saves(w).SaveGame();
    EXPECT_EQ(prefs.getString("sceneName"), "Room");
    EXPECT_EQ(prefs.getFloat("PlayerPosX"), 9.0f);
    EXPECT_TRUE(logged(log::Level::Error, "SaveLoadManager: player is not set"));
    EXPECT_FALSE(logged(log::Level::Info, "Game Saved"));
    saves(w).ClearSave();
    EXPECT_TRUE(prefs.all().empty());
    EXPECT_TRUE(logged(log::Level::Info, "Save data cleared."));
}

// The component stores the name of its scene when it starts and leaves the position alone. Only an
// explicit Save asks for an advertisement, so the count goes from 0 to 1.
TEST_F(SaveLoad, SaveGameNamesItsSceneAsItStartsAndShowsAnAdvertisementOnRequest) {
    auto ads = std::make_shared<AdRequests>();
    SceneFolderWorld w(flowFixtures(), "Room");
    w.world.setAds(std::make_unique<CountingAds>(ads));
    w.world.prefs().setString("sceneName", "Yard");
    w.world.prefs().setFloat("PlayerPosX", 7.0f);
    GameObject& holder = w.world.createObject("Save Point");
    flow::SaveGame& save = holder.addComponent<flow::SaveGame>();
    // The room's manager would load the stored "Yard" as it starts, taking the save point along.
    w.object("saves").setActive(false);
    w.frames(1);
    EXPECT_EQ(w.world.prefs().getString("sceneName"), "Room");
    EXPECT_EQ(w.world.prefs().getFloat("PlayerPosX"), 7.0f) << "the position is still the other scene's";
    EXPECT_EQ(ads->interstitials, 0);
    save.Save();
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_TRUE(logged(log::Level::Info, "Game normally saved "));
}

TEST_F(SaveLoad, ContinueButtonsGoThroughTheLoadingSceneAndGameOverLoadsDirectly) {
    struct Case {
        std::string stored;
        // What "sceneToLoad" must hold after each of the two continue buttons, given the stored
        // name.
        std::string loadGame, loadGames;
        // The scene that Gameovers must ask for directly. No value means the stored name is
        // refused and the request made before it stays.
        std::optional<std::string> gameOver;
    };
    const std::vector<Case> cases{
        {"", "Start", "Start", "Start"},
        {"Home", "Home", "Home", "Home"},
        {"School", "School", "School", "School"},
        // The story's continue button takes the night and morning scenes back to the day's scene.
        {"Morning", "Morning", "Home", "Morning"},
        {"Night", "Night", "Home", "Night"},
        {"SchoolNight", "SchoolNight", "School", "SchoolNight"},
        // Not a scene of the bundled build: refused, so the loading scene falls back to the menu.
        {"../Home", "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        auto ads = std::make_shared<AdRequests>();
        SceneFolderWorld w(bundledScenes(), "MainMenu");
        w.world.setAds(std::make_unique<CountingAds>(ads));
        if (!c.stored.empty())
            w.world.prefs().setString("sceneName", c.stored);
        GameObject& buttons = w.world.createObject("Buttons");
        buttons.addComponent<flow::LoadGame>().Load();
        EXPECT_EQ(w.world.prefs().getString("sceneToLoad"), c.loadGame) << "LoadGame, " << c.stored;
        EXPECT_EQ(w.world.scenes().pendingScene(), "LoadingScreen");
        buttons.addComponent<flow::LoadGames>().Load();
        EXPECT_EQ(w.world.prefs().getString("sceneToLoad"), c.loadGames) << "LoadGames, " << c.stored;
        EXPECT_EQ(w.world.prefs().getString("sceneName"), c.stored) << "the saved name itself stays";
        auto& gameOver = buttons.addComponent<flow::Gameovers>();
        // The scene to use when nothing is stored, as the first row shows.
        gameOver.sceneNew = "Start";
        // Puts a known request in place. A refused Gameovers then leaves "MainMenu" pending, where
        // otherwise the "LoadingScreen" from the two buttons above would still stand.
        w.world.scenes().loadScene("MainMenu");
        gameOver.Load();
        // One advertisement over all three loads, since the count is not reset between them.
        EXPECT_EQ(ads->interstitials, 1);
        EXPECT_EQ(w.world.scenes().pendingScene(), c.gameOver.value_or("MainMenu")) << "Gameovers, " << c.stored;
        EXPECT_TRUE(logged(log::Level::Info, "Game Loaded "));
    }
}

/// The event tables are the program's own; a test that fills them leaves them empty.
struct EmptyTablesAfter {
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so set flags
    // do not reach the next test.
    ~EmptyTablesAfter() {
        events::EventSetting::globalBoolean.fill(false);
        events::EventSetting::globalInt.fill(0);
    }
};

// The story lives in the event tables (mother's lines heard, Rani's help, the pages found):
// Continue brings back the tables stored with the progress, and a new game starts them empty
// with the rest of the story's progress, while what outlives one play stays.
TEST_F(SaveLoad, ContinueBringsBackTheStoryAndANewGameForgetsIt) {
    using events::EventSetting;
    // Declared before the world and therefore destroyed after it, so the tables are emptied once
    // nothing in that world can use them.
    EmptyTablesAfter emptied;
    SceneFolderWorld w(bundledScenes(), "MainMenu", store());
    w.run(1.1f);
    PreferenceStore& prefs = w.world.prefs();
    EventSetting::globalBoolean[1] = EventSetting::globalBoolean[21] = EventSetting::globalBoolean[998] = true;
    EventSetting::globalInt[3] = 2;
    EventSetting::globalInt[7] = -5;
    // Flags are stored as the list of indices that are set, variables as index=value pairs;
    // entries that are false or zero are left out.
    events::storeEventTables(prefs);
    EXPECT_EQ(prefs.getString("EventFlags"), "1,21,998");
    EXPECT_EQ(prefs.getString("EventVariables"), "3=2,7=-5");
    // Acts as a program that has just started, with flag 5 set as a stray value. Restoring must
    // replace the tables, not merge into them.
    EventSetting::globalBoolean.fill(false);
    EventSetting::globalInt.fill(0);
    EventSetting::globalBoolean[5] = true;
    prefs.setString("sceneName", "School");
    w.world.createObject("Continue").addComponent<flow::LoadGames>().Load();
    EXPECT_TRUE(EventSetting::globalBoolean[1] && EventSetting::globalBoolean[21] && EventSetting::globalBoolean[998]);
    EXPECT_FALSE(EventSetting::globalBoolean[5]) << "what was not stored is cleared";
    EXPECT_EQ(EventSetting::globalInt[3], 2);
    EXPECT_EQ(EventSetting::globalInt[7], -5);

    // All seven keys get the same value, so the checks after newGame show exactly which are
    // removed, the first four, and which are kept.
    for (const char* key : {"Clue", "PlayerLevel", "PlayerExp", "Ghost", "Money", "Outfit", "Bravery"})
        prefs.setInt(key, 3);
    w.object("menu").getComponent<flow::MainMenuController>()->newGame();
    EXPECT_FALSE(EventSetting::globalBoolean[1] || EventSetting::globalBoolean[21]);
    EXPECT_EQ(EventSetting::globalInt[3], 0);
    for (const char* key : {"sceneName", "EventFlags", "EventVariables", "Clue", "PlayerLevel", "PlayerExp", "Ghost"})
        EXPECT_FALSE(prefs.hasKey(key)) << key;
    for (const char* key : {"Money", "Outfit", "Bravery"})
        EXPECT_EQ(prefs.getInt(key), 3) << key << " outlives one play";
    EXPECT_EQ(prefs.getString("sceneToLoad"), "Start");
}

// Halfway through the hunt for the pages: Rani helps, one page is found, the window closes.
// The continued game has her help and the one page, and only the other two to find.
TEST_F(SaveLoad, AHuntLeftHalfwayGoesOnWithWhatWasFound) {
    using events::EventSetting;
    EmptyTablesAfter emptied;
    {
        SceneFolderWorld w(bundledScenes(), "School", store());
        w.run(0.5f);
        EventSetting::globalBoolean[2] = EventSetting::globalBoolean[3] = true;
        EventSetting::globalInt[3] = 1;
        // Finds the page through its own activator, so the object disappears the way it does in
        // play.
        w.object("clue2").getComponent<events::EventActivator>()->ActivateEvent();
        w.run(0.5f);
        ASSERT_EQ(w.world.findById("clue2"), nullptr);
        // Stands for closing the window: the world is told of the quit first, and the store is
        // written to disk after that.
        w.world.applicationQuit();
        w.world.prefs().save();
    }
    // The static flags survive the first world. Clearing them means that the second one has to get
    // them from the store.
    EventSetting::globalBoolean.fill(false);
    SceneFolderWorld w(bundledScenes(), "MainMenu", store());
    w.run(1.1f);
    w.click("continueButton");
    ASSERT_TRUE(w.runUntil("School", 30.0f));
    w.run(0.5f);
    EXPECT_FALSE(w.object("clue2").activeInHierarchy()) << "the page found stays found";
    EXPECT_TRUE(w.object("clue1").activeInHierarchy());
    EXPECT_TRUE(w.object("clue3").activeInHierarchy());
    EXPECT_TRUE(w.object("helperBadge").activeInHierarchy()) << "Rani still helps";
    EXPECT_TRUE(w.object("clueBeacons").activeInHierarchy());
    EXPECT_EQ(w.object("clueText").getComponent<Text>()->text, "Clues Found: 1 / 3");
}

// Each entry is judged alone, so a bad one costs nothing but itself. Index 998 is accepted and 999
// refused; an empty entry, a fraction, a missing index or a missing value is refused as well, and
// each refusal is logged with its text.
TEST_F(SaveLoad, DamagedStoredTablesKeepTheirGoodEntriesAndNameTheBadOnes) {
    using events::EventSetting;
    EmptyTablesAfter emptied;
    PreferenceStore prefs(data);
    prefs.setString("EventFlags", "2,x,999,-1,,5,3.5");
    prefs.setString("EventVariables", "3=4,9,=2,4=y,998=-2147483648,5=99999999999");
    events::restoreEventTables(prefs);
    // Goes through the whole table, so a bad entry that set some other flag would be noticed too.
    for (int i = 0; i < EventSetting::tableSize; ++i)
        EXPECT_EQ(EventSetting::globalBoolean[static_cast<std::size_t>(i)], i == 2 || i == 5) << i;
    EXPECT_EQ(EventSetting::globalInt[3], 4);
    // Written as a subtraction because 2147483648 does not fit an int, so its negative would be a
    // literal of a wider type.
    EXPECT_EQ(EventSetting::globalInt[998], -2147483647 - 1);
    EXPECT_EQ(EventSetting::globalInt[4], 0);
    EXPECT_EQ(EventSetting::globalInt[5], 0) << "too large for an int";
    for (const char* entry :
         {"\"x\"", "\"999\"", "\"-1\"", "\"\"", "\"3.5\"", "\"9\"", "\"=2\"", "\"4=y\"", "\"5=99999999999\""})
        EXPECT_TRUE(logged(log::Level::Warning, entry)) << entry;
}

// The quit comes while School is loading behind the loading scene. The saved scene must still be
// Home, the last change to Day must be on disk, and the passing key "sceneToLoad" must not be
// kept.
TEST_F(SaveLoad, ProgressOutlivesAQuitInTheMiddleOfALoad) {
    {
        SceneFolderWorld w(bundledScenes(), "MainMenu", store());
        w.world.prefs().setString("sceneName", "Home");
        w.world.prefs().setInt("Day", 3);
        w.frames(1);
        w.world.prefs().setString("sceneToLoad", "School");
        w.world.scenes().loadScene("LoadingScreen");
        w.run(1.0f);
        ASSERT_EQ(w.active(), "LoadingScreen");
        // Together with the check above, this makes sure that the quit really falls within the
        // load; otherwise the test would prove nothing.
        ASSERT_NE(w.world.scenes().backgroundLoad(), nullptr) << "School is still loading";
        w.world.prefs().setInt("Day", 4);
        w.world.requestQuit();
    }
    // Opened after the first world has ended, so it reads what reached the folder and not what was
    // in memory.
    PreferenceStore reopened(data);
    EXPECT_EQ(reopened.getString("sceneName"), "Home");
    EXPECT_EQ(reopened.getInt("Day"), 4);
    EXPECT_FALSE(reopened.hasKey("sceneToLoad"));
}

// loadScene only asks for the change, which happens in the next frame. A save made in between
// still belongs to Yard and must hold that name together with Yard's player position, not a
// mixture of the two scenes.
TEST_F(SaveLoad, ASaveAskedForWhileTheSceneChangesIsWholeAndNamesTheSceneItWasMadeIn) {
    {
        SceneFolderWorld w(flowFixtures(), "Yard", store());
        w.frames(1);
        w.object("player").setPosition({2.0f, 0.0f, 5.0f});
        ASSERT_TRUE(w.world.scenes().loadScene("Room"));
        saves(w).SaveGame();
        w.frames(1);
        ASSERT_EQ(w.active(), "Room");
        // The Room's own manager brings the player back to the Yard.
        w.frames(3);
    }
    PreferenceStore reopened(data);
    EXPECT_EQ(reopened.getString("sceneName"), "Yard");
    EXPECT_EQ(reopened.getFloat("PlayerPosX"), 2.0f);
    EXPECT_EQ(reopened.getFloat("PlayerPosZ"), 5.0f);
}

} // namespace
} // namespace hari::test

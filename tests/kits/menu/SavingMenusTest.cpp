/*
 * Drives the menus with simulated key presses and taps, then checks what was drawn, which scene is
 * active and what the preference store holds. Taps look a button up among the items of the last
 * frame, so frames have to run after a scene opens before anything can be tapped. The on-disk
 * tests save in one world, destroy it and open a second on the same folder, so what the second
 * finds has passed through the files. Within a test the steps build on each other and cannot be
 * reordered.
 */
#include "support/SceneFolderWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <unistd.h>

namespace hari::test {
namespace {

/// Taps the centre of the button drawn from `id` in `w`, and lets the tap land.
void tapDrawn(SceneFolderWorld& w, const std::string& id) { w.tapButton(id); }

// The 0.2 s make 12 frames at 60 per second: the key is down for about the first three, and the
// rest give the game time to react and redraw.
void pressKey(SceneFolderWorld& w, const char* name) {
    w.play(nlohmann::json::array(
               {{{"t", 0.0}, {"press", name}, {"key", true}}, {{"t", 0.05}, {"release", name}, {"key", true}}}),
           0.2f);
}

// Gives a text even when the button is missing, so a comparison fails with a readable message
// instead of dereferencing null.
std::string drawnLabel(SceneFolderWorld& w, const std::string& id) {
    const DrawnItem* button = w.drawnButton(id);
    return button ? button->text : "(not drawn)";
}

TEST(SavingMenus, NewGameAsksBeforeStartingOverAGameThatIsSaved) {
    SceneFolderWorld w(bundledScenes(), "MainMenu");
    // This key is all the test sets up as a saved game; it goes in before the first frame runs.
    w.world.prefs().setString("sceneName", "School");
    w.run(0.5f);
    tapDrawn(w, "newGameButton");
    ASSERT_NE(w.world.drawn.find("newGameConfirmText"), nullptr) << "the question shows";
    // A search with rfind from position 0 can match only at the start, so the result is 0 for an
    // id beginning with "newGame" and npos for others.
    EXPECT_EQ(w.world.navigator.focused()->gameObject().id.rfind("newGame", 0), 0u) << "and takes the focus";
    tapDrawn(w, "newGameNo");
    EXPECT_EQ(w.world.drawn.find("newGameConfirmText"), nullptr);
    // A scene change wrongly begun by the answer gets a second to show itself before the check.
    w.run(1.0f);
    EXPECT_EQ(w.active(), "MainMenu") << "Keep it stays";
    EXPECT_EQ(w.world.prefs().getString("sceneName"), "School");
    tapDrawn(w, "newGameButton");
    tapDrawn(w, "newGameYes");
    EXPECT_EQ(w.world.drawn.find("newGameConfirmText"), nullptr);
    EXPECT_TRUE(w.runUntil("Start", 30.0f)) << "Start over begins the first day";
}

// Two runs of the game on one data folder, as a player closes and comes back.
class SavingMenusOnDisk : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folders. Ids
    // are reused, so a folder left by a run that died is removed first.
    SavingMenusOnDisk()
        : folder(std::filesystem::temp_directory_path() / ("hari-slots-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
    }
    ~SavingMenusOnDisk() override { std::filesystem::remove_all(folder); }
    // Each call builds a new store on the shared folder, so a save reaches a later world by way of
    // the disk.
    std::unique_ptr<SceneFolderWorld> open(const std::string& scene) {
        return std::make_unique<SceneFolderWorld>(bundledScenes(), scene, std::make_unique<PreferenceStore>(folder));
    }
    std::filesystem::path folder;
};

TEST_F(SavingMenusOnDisk, ThePauseMenuSavesIntoASlotThatTheNextRunLoads) {
    {
        auto first = open("School");
        SceneFolderWorld& w = *first;
        w.world.prefs().setInt("Day", 2);
        w.run(1.0f);
        pressKey(w, "escape");
        tapDrawn(w, "gameController.saveGameButton");
        EXPECT_EQ(drawnLabel(w, "gameController.saveSlot2"), "2. Empty");
        // The tap plays 0.2 s of frames, so the new label is already drawn when it is read. One
        // sixth is 16.67 %, which shows as 17 %.
        tapDrawn(w, "gameController.saveSlot2");
        // Two days of three and nothing else done yet: a sixth of the story's milestones.
        EXPECT_EQ(drawnLabel(w, "gameController.saveSlot2"), "2. School, day 2, 17 %");
        EXPECT_EQ(w.world.prefs().getInt("Saved"), 1) << "saved as the game's continue point too";
        tapDrawn(w, "gameController.saveSlotsBack");
        EXPECT_EQ(w.world.drawn.find("gameController.saveSlotsTitle"), nullptr);
        EXPECT_NE(w.drawnButton("gameController.resumeButton"), nullptr) << "back in the pause menu";
    }
    // Starts in a scene other than the saved one, so that arriving in School can only come from
    // loading the slot.
    auto second = open("Home");
    SceneFolderWorld& w = *second;
    w.run(1.0f);
    pressKey(w, "escape");
    tapDrawn(w, "gameController.loadGameButton");
    EXPECT_EQ(drawnLabel(w, "gameController.loadSlot1"), "1. Empty");
    EXPECT_EQ(drawnLabel(w, "gameController.loadSlot2"), "2. School, day 2, 17 %");
    tapDrawn(w, "gameController.loadSlot2");
    EXPECT_TRUE(w.runUntil("School", 30.0f)) << "the slot's scene opens through the loading scene";
    w.run(0.5f);
    EXPECT_EQ(w.world.time.timeScale, 1.0f) << "and the game runs again";
    pressKey(w, "escape");
    EXPECT_EQ(w.world.drawn.find("gameController.loadSlotsTitle"), nullptr) << "the pause menu opens on its entries";
}

TEST_F(SavingMenusOnDisk, AQuickSaveAndASavePointComeBackThroughTheChapterMenusQuickLoad) {
    // Declared outside the block because the first world and its player are gone when the
    // positions are compared.
    math::Vec3 saved{};
    {
        auto first = open("School");
        SceneFolderWorld& w = *first;
        w.run(1.0f);
        pressKey(w, "f9");
        EXPECT_EQ(w.active(), "School") << "nothing to load yet";
        // The key is held for 2 of the 2.5 s; the last half second runs with it released, before
        // the quick save is made.
        w.play(nlohmann::json::array(
                   {{{"t", 0.0}, {"press", "w"}, {"key", true}}, {{"t", 2.0}, {"release", "w"}, {"key", true}}}),
               2.5f);
        EXPECT_EQ(w.world.prefs().getInt("saveTriggerId_1"), 1) << "walking through the yard's save point saved";
        EXPECT_EQ(w.world.prefs().getInt("QuickSaveDataIsPresent"), 1);
        pressKey(w, "f6");
        saved = w.object("player").position();
        EXPECT_GT(saved.z, 2.5f) << "Hari walked past the save point";
        // The save point set this to 1 just above, so 0 shows that the second save replaced that
        // value.
        EXPECT_EQ(w.world.prefs().getInt("saveTriggerId_1"), 0) << "the key's own save uses no save point";
        EXPECT_EQ(w.object("gameController.messageLine").getComponent<Text>()->text, "Game saved");
    }
    auto second = open("Menu");
    SceneFolderWorld& w = *second;
    w.run(0.5f);
    tapDrawn(w, "quickLoad");
    ASSERT_TRUE(w.runUntil("School", 30.0f));
    w.run(0.5f);
    const math::Vec3 at = w.object("player").position();
    EXPECT_NEAR(at.x, saved.x, 0.05f);
    EXPECT_NEAR(at.z, saved.z, 0.05f) << "Hari stands where the quick save was made";
    EXPECT_FALSE(w.world.prefs().hasKey("slotLoaded_")) << "a later visit starts as the scene does";
}

} // namespace
} // namespace hari::test

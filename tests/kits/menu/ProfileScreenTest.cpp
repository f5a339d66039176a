#include "support/SceneFolderWorld.h"

#include "engine/prefs/Profiles.h"

#include <filesystem>
#include <unistd.h>

namespace hari::test {
namespace {

// Runs of the main menu on one data folder, opened as the game opens them: the store of
// the player chosen last.
class ProfileMenu : public ::testing::Test {
protected:
    ProfileMenu() : folder(std::filesystem::temp_directory_path() / ("hari-profiles-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
    }
    ~ProfileMenu() override { std::filesystem::remove_all(folder); }

    std::unique_ptr<SceneFolderWorld> open() {
        auto profiles = std::make_unique<Profiles>(folder);
        auto w = std::make_unique<SceneFolderWorld>(
            bundledScenes(), "MainMenu", std::make_unique<PreferenceStore>(profiles->storeFolder(profiles->current())));
        w->world.profiles = std::move(profiles);
        w->run(0.5f);
        return w;
    }
    static void tap(SceneFolderWorld& w, const std::string& id) {
        const DrawnItem* button = w.drawnButton(id);
        ASSERT_NE(button, nullptr) << id << " is not drawn";
        ASSERT_TRUE(button->takesInput) << id;
        w.play(nlohmann::json::array({{{"t", 0.0},
                                       {"tap",
                                        {button->visible.x + button->visible.width / 2.0f,
                                         button->visible.y + button->visible.height / 2.0f}}}}),
               0.2f);
    }
    static std::string drawnText(SceneFolderWorld& w, const std::string& id, DrawnItem::Kind kind) {
        for (const DrawnItem& item : w.world.drawn.items())
            if (item.id == id && item.kind == kind)
                return item.text;
        return "(not drawn)";
    }
    /// Taps `place` in the player list and waits for the main menu to open again.
    static void playAs(SceneFolderWorld& w, const std::string& place) {
        tap(w, "playerButton");
        tap(w, place);
        ASSERT_TRUE(w.runUntil("LoadingScreen", 2.0f));
        ASSERT_TRUE(w.runUntil("MainMenu", 30.0f));
        w.run(0.5f);
    }

    std::filesystem::path folder;
};

TEST_F(ProfileMenu, ANewPlayerStartsWithAnEmptyStoreAndTheNextRunOpensThePlayerChosenLast) {
    {
        auto first = open();
        SceneFolderWorld& w = *first;
        w.world.prefs().setInt("Day", 5);
        EXPECT_EQ(drawnText(w, "playingAs", DrawnItem::Kind::Text), "Playing as Player 1");
        tap(w, "playerButton");
        EXPECT_EQ(drawnText(w, "profile1", DrawnItem::Kind::Button), "1. Player 1 (playing)");
        EXPECT_EQ(drawnText(w, "profile2", DrawnItem::Kind::Button), "2. New player");
        tap(w, "profileBack");
        playAs(w, "profile2");
        EXPECT_EQ(drawnText(w, "playingAs", DrawnItem::Kind::Text), "Playing as Player 2");
        EXPECT_EQ(w.world.prefs().getInt("Day"), 0) << "the new player's own store";
        EXPECT_FALSE(w.world.prefs().hasKey("sceneToLoad")) << "the loading scene took the main menu from it";
        w.world.prefs().setInt("Day", 2);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite")) << "the first player keeps the folder's store";
    auto second = open();
    SceneFolderWorld& w = *second;
    EXPECT_EQ(drawnText(w, "playingAs", DrawnItem::Kind::Text), "Playing as Player 2");
    EXPECT_EQ(w.world.prefs().getInt("Day"), 2);
    playAs(w, "profile1");
    EXPECT_EQ(w.world.prefs().getInt("Day"), 5) << "the first player's progress is back";
    tap(w, "playerButton");
    EXPECT_EQ(drawnText(w, "profile2", DrawnItem::Kind::Button), "2. Player 2");
    EXPECT_EQ(drawnText(w, "profile3", DrawnItem::Kind::Button), "3. New player");
}

} // namespace
} // namespace hari::test

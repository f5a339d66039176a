/*
 * Opens the main menu several times on one temporary folder to show that players have separate
 * stores and that the last choice and the names outlast a run. open() stands for starting the
 * game, and letting its world go out of scope for quitting, which is why the first run of a test
 * sits in its own block. Changing player leads through the loading scene back to the main menu,
 * and the checks after that read the store of the player now chosen.
 */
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
    // The process id keeps test processes that run side by side out of each other's folders.
    // Remains of an earlier run under the same id are removed, so that a test starts with no
    // players stored.
    ProfileMenu() : folder(std::filesystem::temp_directory_path() / ("hari-profiles-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
    }
    ~ProfileMenu() override { std::filesystem::remove_all(folder); }

    std::unique_ptr<SceneFolderWorld> open() {
        // The profiles come first because they say which store to open. They are handed to the
        // world only after that, as `profiles` is empty once moved from.
        auto profiles = std::make_unique<Profiles>(folder);
        auto w = std::make_unique<SceneFolderWorld>(
            bundledScenes(), "MainMenu", std::make_unique<PreferenceStore>(profiles->storeFolder(profiles->current())));
        w->world.profiles = std::move(profiles);
        // Runs only after the world has its profiles, so the first frames can already draw the
        // player's name.
        w->run(0.5f);
        return w;
    }
    static void tap(SceneFolderWorld& w, const std::string& id) { w.tapButton(id); }
    static std::string drawnText(SceneFolderWorld& w, const std::string& id, DrawnItem::Kind kind) {
        // Id and kind have to match together, so a text and a button are told apart even under one
        // id; the first match is returned.
        for (const DrawnItem& item : w.world.drawn.items())
            if (item.id == id && item.kind == kind)
                return item.text;
        return "(not drawn)";
    }
    /// Types `name` (none: leaves the field as it is) and confirms it with Return.
    static void typeName(SceneFolderWorld& w, const std::string& name) {
        nlohmann::json steps = nlohmann::json::array();
        // Without a name only Return is sent, which accepts whatever the field offers, "Player 2"
        // for the second player.
        if (!name.empty())
            steps.push_back({{"t", 0.0}, {"type", name}});
        steps.push_back({{"t", 0.05}, {"press", "return"}, {"key", true}});
        steps.push_back({{"t", 0.1}, {"release", "return"}, {"key", true}});
        w.play(steps, 0.2f);
    }
    /// Taps `place` in the player list (a new player's named `name`) and waits for the main
    /// menu to open again.
    static void playAs(SceneFolderWorld& w, const std::string& place, const std::string& name = "") {
        tap(w, "playerButton");
        tap(w, place);
        // The naming field opens for a new player only; a known one goes straight to loading.
        if (w.world.drawn.find("nameField"))
            typeName(w, name);
        // The loading scene is awaited first because the world is still in the main menu: waiting
        // for "MainMenu" at once could succeed before anything had changed.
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
        // Marks the first player's store: 5 here against 2 for the second player shows later whose
        // store is open.
        w.world.prefs().setInt("Day", 5);
        EXPECT_EQ(drawnText(w, "playingAs", DrawnItem::Kind::Text), "Playing as Player 1");
        tap(w, "playerButton");
        EXPECT_EQ(drawnText(w, "profile1", DrawnItem::Kind::Button), "1. Player 1 (playing)");
        EXPECT_EQ(drawnText(w, "profile2", DrawnItem::Kind::Button), "2. New player");
        // Closes the list again, as playAs() opens it itself.
        tap(w, "profileBack");
        playAs(w, "profile2");
        EXPECT_EQ(drawnText(w, "playingAs", DrawnItem::Kind::Text), "Playing as Player 2");
        EXPECT_EQ(w.world.prefs().getInt("Day"), 0) << "the new player's own store";
        EXPECT_FALSE(w.world.prefs().hasKey("sceneToLoad")) << "the loading scene took the main menu from it";
        w.world.prefs().setInt("Day", 2);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite")) << "the first player keeps the folder's store";
    // The first world is gone by now, so the choice of player can only come from the folder.
    auto second = open();
    SceneFolderWorld& w = *second;
    EXPECT_EQ(drawnText(w, "playingAs", DrawnItem::Kind::Text), "Playing as Player 2");
    EXPECT_EQ(w.world.prefs().getInt("Day"), 2);
    playAs(w, "profile1");
    EXPECT_EQ(w.world.prefs().getInt("Day"), 5) << "the first player's progress is back";
    tap(w, "playerButton");
    EXPECT_EQ(drawnText(w, "profile2", DrawnItem::Kind::Button), "2. Player 2");
    // The list ends with one place more than there are players: two players make the third place
    // the free one.
    EXPECT_EQ(drawnText(w, "profile3", DrawnItem::Kind::Button), "3. New player");
}

TEST_F(ProfileMenu, APlayerIsNamedByTypingOrBySuggestionsAndKeepsTheNameInTheNextRun) {
    {
        auto first = open();
        SceneFolderWorld& w = *first;
        tap(w, "playerButton");
        tap(w, "profile2");
        // The steps of playAs() are written out here, because the field is looked at before a name
        // is typed.
        const DrawnItem* field = w.world.drawn.find("nameField");
        ASSERT_NE(field, nullptr) << "a new player is named first";
        EXPECT_EQ(toJson(*field)["editing"], true);
        // The spaces around a typed name are dropped.
        typeName(w, " Dewi ");
        ASSERT_TRUE(w.runUntil("LoadingScreen", 2.0f));
        ASSERT_TRUE(w.runUntil("MainMenu", 30.0f));
        w.run(0.5f);
        EXPECT_EQ(drawnText(w, "playingAs", DrawnItem::Kind::Text), "Playing as Dewi");
        EXPECT_EQ(w.world.prefs().getString("playerName"), "Dewi");
    }
    // The folder is named by the player's place, not by "Dewi", so a rename leaves the store where
    // it is.
    EXPECT_TRUE(std::filesystem::exists(folder / "profiles" / "2")) << "the store keeps its numbered folder";
    auto second = open();
    SceneFolderWorld& w = *second;
    EXPECT_EQ(drawnText(w, "playingAs", DrawnItem::Kind::Text), "Playing as Dewi");
    tap(w, "playerButton");
    EXPECT_EQ(drawnText(w, "profile2", DrawnItem::Kind::Button), "2. Dewi (playing)");

    // Without a keyboard: a suggestion and OK, by taps.
    tap(w, "profileRename");
    EXPECT_EQ(drawnText(w, "nameField", DrawnItem::Kind::TextField), "Dewi");
    // A suggestion replaces the whole name in the field; nothing is stored until OK.
    tap(w, "nameSuggest");
    EXPECT_EQ(drawnText(w, "nameField", DrawnItem::Kind::TextField), "Budi");
    tap(w, "nameOk");
    EXPECT_EQ(w.world.drawn.find("nameField"), nullptr) << "the naming panel closed";
    EXPECT_EQ(drawnText(w, "profile2", DrawnItem::Kind::Button), "2. Budi (playing)");
    EXPECT_EQ(drawnText(w, "playingAs", DrawnItem::Kind::Text), "Playing as Budi");
    EXPECT_EQ(w.world.prefs().getString("playerName"), "Budi");

    // Escape leaves the name as it was.
    tap(w, "profileRename");
    // The X is typed before escape so that there is a change to throw away.
    w.play(nlohmann::json::array({{{"t", 0.0}, {"type", "X"}},
                                  {{"t", 0.05}, {"press", "escape"}, {"key", true}},
                                  {{"t", 0.1}, {"release", "escape"}, {"key", true}}}),
           0.2f);
    EXPECT_EQ(w.world.drawn.find("nameField"), nullptr);
    EXPECT_EQ(drawnText(w, "profile2", DrawnItem::Kind::Button), "2. Budi (playing)");
}

} // namespace
} // namespace hari::test

/*
 * Drives the bundled MainMenu and Menu scenes and checks what a player would notice: the panels
 * shown, the animation state, the sounds, the stored preferences and the scene reached. Menu and
 * ChapterMenu each own a world, so building a new one gives a test a fresh start. Input goes in
 * through the controller, through a click on an object's id or through a tap on a drawn button,
 * and time is then advanced where the result needs it. Starting a game or a level leaves the
 * target in the preference "sceneToLoad" and fades to LoadingScreen, while continuing a save asks
 * for its scene directly.
 */
#include "game/flow/LevelSelectItem.h"
#include "game/flow/MainMenuController.h"
#include "kits/menu/LevelSelectPanel.h"

#include "support/SceneFolderWorld.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <utility>
#include <vector>

namespace hari::test {
namespace {

/// The bundled main menu, started and faded in.
struct Menu {
    // The 1.1 seconds take the menu past its fade-in, so a fade or animation checked later does
    // not begin in the middle of it.
    Menu() : w(bundledScenes(), "MainMenu") { w.run(1.1f); }
    flow::MainMenuController& controller() { return *w.object("menu").getComponent<flow::MainMenuController>(); }
    // Reads the object's own flag only, so a panel counts as shown even when its parent is hidden.
    // Checks that need real visibility use activeInHierarchy instead.
    bool shown(const std::string& id) { return w.object(id).activeSelf(); }
    std::string state() { return w.object("menu").getComponent<Animator>()->currentState(); }
    // Looks only at what is playing at this moment, so it has to be asked soon after the
    // operation, before the click has ended.
    bool clicked() {
        for (const PlayedSound& s : w.world.audio().playing())
            if (s.clip == "Click")
                return true;
        return false;
    }

    SceneFolderWorld w;
};

// Each row names an operation, the panels that must be active or inactive after it and the
// animation state it must leave. The two back operations list no panels, so for them only the
// state and the click are checked.
TEST(MainMenu, PanelOperationsSwitchTheirPanelsPlayTheirAnimationAndClick) {
    struct Case {
        // A pointer to member lets a table row hold the operation itself; the loop calls it on the
        // controller with the .* operator.
        void (flow::MainMenuController::*open)();
        std::vector<std::string> on, off;
        std::string state;
    };
    using C = flow::MainMenuController;
    const std::vector<Case> cases{
        {&C::openOptions, {"optionsPanel"}, {"mainButtons", "controlsHelp"}, "buttonTweenAnims_on"},
        {&C::openStartGameOptions, {"mainButtons"}, {"optionsPanel", "controlsHelp"}, "buttonTweenAnims_on"},
        {&C::openReconfig, {"controlsHelp"}, {"optionsPanel", "mainButtons"}, "OptTweenAnim_off"},
        {&C::openOptions_Game, {"gamePage"}, {"controlsPage", "gfxPage", "slotsPage"}, "OptTweenAnim_on"},
        {&C::openOptions_Controls, {"controlsPage"}, {"gamePage", "gfxPage", "slotsPage"}, "OptTweenAnim_on"},
        {&C::openOptions_Gfx, {"gfxPage"}, {"gamePage", "controlsPage", "slotsPage"}, "OptTweenAnim_on"},
        {&C::openContinue_Load, {"slotsPage"}, {"gamePage", "controlsPage", "gfxPage"}, "OptTweenAnim_on"},
        {&C::back_options, {}, {}, "buttonTweenAnims_off"},
        {&C::back_options_panels, {}, {}, "OptTweenAnim_off"},
    };
    for (const Case& c : cases) {
        // A new menu for each row keeps a panel opened by one operation from satisfying or
        // spoiling the checks of the next.
        Menu m;
        (m.controller().*c.open)();
        m.w.frames(1);
        for (const std::string& id : c.on)
            EXPECT_TRUE(m.shown(id)) << c.state << ": " << id;
        for (const std::string& id : c.off)
            EXPECT_FALSE(m.shown(id)) << c.state << ": " << id;
        EXPECT_EQ(m.state(), c.state);
        EXPECT_TRUE(m.clicked()) << c.state;
    }
}

// openOptions shows its panel before it comes to ReconfigPanel. With that reference empty it logs
// the error and leaves before the animation, so the state is still "Idle" and the panel already
// shown is not hidden again.
TEST(MainMenu, AMissingPanelStopsTheOperationBeforeItsAnimation) {
    Menu m;
    m.controller().ReconfigPanel = {};
    m.controller().openOptions();
    EXPECT_TRUE(m.shown("optionsPanel")) << "what was done stays done";
    EXPECT_EQ(m.state(), "Idle");
    EXPECT_TRUE(logged(log::Level::Error, "MainMenuController: ReconfigPanel is not set"));
}

// Both ways of starting end in the same stored values and the same fade. They differ only in the
// wait, so one body runs twice and just the call and the time before the checks change.
TEST(MainMenu, NewGameFadesIntoTheLoadingSceneAndStartGameWaitsThreeSeconds) {
    for (bool delayed : {false, true}) {
        Menu m;
        // Seeded so that the later check sees the key being removed and not merely never written.
        m.w.world.prefs().setInt("slotLoaded_", 2);
        if (delayed) {
            m.controller().startGame();
            // At 2.9 seconds nothing may be stored yet. The next 0.1 completes the three seconds,
            // and the frame run after the branch leaves room for rounding in the summed time
            // steps.
            m.w.run(2.9f);
            EXPECT_FALSE(m.w.world.prefs().hasKey("sceneToLoad"));
            m.w.run(0.1f);
        } else {
            m.controller().newGame();
        }
        m.w.frames(1);
        EXPECT_EQ(m.w.world.prefs().getString("sceneToLoad"), "Start");
        EXPECT_FALSE(m.w.world.prefs().hasKey("slotLoaded_"));
        EXPECT_EQ(m.w.active(), "MainMenu") << "the fader darkens first";
        EXPECT_TRUE(m.w.runUntil("LoadingScreen", 1.2f)) << "delayed " << delayed;
    }
}

// The first row has a saved scene and expects to arrive there. The second stores no scene name,
// and the menu is then expected to load again. In both, the direct load must replace the one that
// the fade had asked for.
TEST(MainMenu, ContinueAsksForTheSavedSceneDirectlyAndItWinsOverTheFade) {
    struct Case {
        std::string stored, arrives, sceneToLoad;
    };
    for (const Case& c : {Case{"School", "School", "School"}, Case{"", "MainMenu", ""}}) {
        Menu m;
        if (!c.stored.empty())
            m.w.world.prefs().setString("sceneName", c.stored);
        // The menu's own start has already logged that MainMenu was loaded. Without clearing the
        // log, the second row would find that old line and pass even if nothing was reloaded.
        log::clear();
        m.controller().loadingGame();
        EXPECT_EQ(m.w.world.scenes().backgroundLoad(), nullptr) << "the fade's load gave way";
        m.w.frames(1);
        EXPECT_EQ(m.w.active(), c.arrives);
        EXPECT_TRUE(logged(log::Level::Info, "Scene '" + c.arrives + "' loaded")) << "nothing saved reloads the menu";
        EXPECT_EQ(m.w.world.prefs().getString("sceneToLoad"), c.sceneToLoad);
        EXPECT_TRUE(m.w.world.prefs().hasKey("sceneToLoad"));
        // Three seconds is well beyond the 1.2 within which a fade reaches its scene in the other
        // tests, so a fade still waiting would have shown itself by now.
        m.w.run(3.0f);
        EXPECT_EQ(m.w.active(), c.arrives) << "the dropped fade never comes back";
        ASSERT_TRUE(m.w.world.scenes().loadScene("Home"));
        m.w.frames(1);
        EXPECT_EQ(m.w.active(), "Home") << "and holds up no later change";
    }
}

TEST(MainMenu, TheLevelListIsBuiltFromItsRecordsAndLockedLevelsStayShut) {
    Menu m;
    kits::LevelSelectPanel& panel = *m.w.object("levelSelect").getComponent<kits::LevelSelectPanel>();
    panel.Open();
    m.w.frames(1);
    EXPECT_FALSE(m.shown("mainButtons"));
    // The checks below take an item's index as its place in the records, so they rely on the items
    // being returned in the order they were built.
    std::vector<flow::LevelSelectItem*> items = m.w.world.findObjectsOfType<flow::LevelSelectItem>();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->levelCount->text, "1");
    EXPECT_EQ(items[0]->levelName->text, "A New Start");
    EXPECT_EQ(items[0]->levelSubName->text, "Day 1");
    EXPECT_FALSE(items[1]->levelSubName->gameObject().activeSelf()) << "no sub-name, no sub-name text";
    EXPECT_EQ(items[2]->LevelImage->sprite.name, "LoadingSchool");
    EXPECT_TRUE(items[3]->isLocked);
    EXPECT_TRUE(items[3]->lockIcon->activeSelf());
    EXPECT_FALSE(items[0]->lockIcon->activeSelf());
    EXPECT_EQ(items[3]->lockIcon->getComponent<Image>()->sprite.name, "Padlock");
    EXPECT_EQ(items[3]->lockIcon->getComponent<Text>(), nullptr) << "a padlock, not an X that reads as a close button";
    // Item 3 is locked, so this call must store nothing and start no fade. The 1.5 seconds exceed
    // the 1.2 that the open level is given further down, which makes a wrongly started load
    // visible.
    items[3]->loadThisLevel();
    m.w.run(1.5f);
    EXPECT_EQ(m.w.active(), "MainMenu");
    EXPECT_FALSE(m.w.world.prefs().hasKey("sceneToLoad"));
    // Set so that the end of the test can show a difference from newGame, which removes this key.
    m.w.world.prefs().setInt("slotLoaded_", 1);
    items[2]->loadThisLevel();
    EXPECT_EQ(m.w.world.prefs().getString("sceneToLoad"), "School");
    EXPECT_TRUE(m.w.runUntil("LoadingScreen", 1.2f));
    EXPECT_TRUE(m.w.world.prefs().hasKey("slotLoaded_")) << "a level leaves the slot record alone";
    EXPECT_TRUE(m.w.runUntil("School", 30.0f));
}

// newGame looks for a level panel on the menu's own object. When there is one, it opens the list
// and leaves "sceneToLoad" unwritten, but the slot record is removed all the same.
TEST(MainMenu, NewGameOpensTheLevelListWhenTheMenuCarriesOne) {
    Menu m;
    GameObject& menu = m.w.object("menu");
    auto& panel = menu.addComponent<kits::LevelSelectPanel>();
    // The component is added in code, so no scene data fills its reference and the test has to set
    // it.
    panel.levelMenu = Ref<GameObject>(&m.w.object("levelMenu"));
    m.w.world.prefs().setInt("slotLoaded_", 1);
    m.controller().newGame();
    EXPECT_TRUE(m.shown("levelMenu"));
    EXPECT_FALSE(m.w.world.prefs().hasKey("sceneToLoad"));
    EXPECT_FALSE(m.w.world.prefs().hasKey("slotLoaded_"));
}

TEST(MainMenu, APanelInASceneWithoutLevelSelectionRemovesItselfAndItsMenu) {
    Menu m;
    GameObject& menu = m.w.object("menu");
    auto& panel = menu.addComponent<kits::LevelSelectPanel>();
    // Set before the first frame, so the panel already finds selection switched off when it
    // starts. The frame that follows is also what lets the removals take effect.
    panel.enableLevelSelection = false;
    panel.levelMenu = Ref<GameObject>(&m.w.object("levelMenu"));
    m.w.frames(1);
    EXPECT_EQ(m.w.world.findById("levelMenu"), nullptr);
    EXPECT_EQ(menu.getComponent<kits::LevelSelectPanel>(), nullptr);
    // With the panel gone from the menu object, newGame takes its ordinary path and stores the
    // first scene.
    m.controller().newGame();
    EXPECT_EQ(m.w.world.prefs().getString("sceneToLoad"), "Start") << "new game goes straight on";
}

TEST(MainMenu, TheGraphicsPageMarksTheStoredChoiceAndAClickMovesTheMark) {
    Menu m;
    m.w.click("optionsButton");
    m.w.frames(1);
    ASSERT_TRUE(m.w.object("gfxPage").activeInHierarchy());
    // Gives the marks in the order low, medium, high. Comparing the whole vector proves that the
    // chosen mark is on and also that the other two are off.
    const auto marked = [&] {
        return std::vector<bool>{m.shown("lowButtonChosen"), m.shown("mediumButtonChosen"),
                                 m.shown("highButtonChosen")};
    };
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, false})) << "a fresh install plays at the medium setting";
    m.w.click("highButton");
    m.w.frames(1);
    // The high button is stored as 4, not as its position among the three buttons.
    EXPECT_EQ(m.w.world.prefs().getInt("QualityLevel"), 4);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
    m.w.click("lowButton");
    m.w.frames(1);
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));
}

/// Taps the middle of the button drawn from `id`, as a player's finger or click does.
void tapMenuButton(SceneFolderWorld& w, const std::string& id) { w.tapButton(id, 0.3f); }

// Searches the sounds recorded by the audio backend, so unlike Menu::clicked it does not depend on
// the clip still playing. A world without a recorder gives false.
bool menuSoundPlayed(World& world, const std::string& clip) {
    if (const NullAudioBackend* recorder = world.audio().recorder())
        for (const PlayedSound& s : recorder->played())
            if (s.clip == clip)
                return true;
    return false;
}

TEST(MainMenu, HowToPlayOpensFromTheControlsPageGoesBackAndItsPlayButtonStartsAfterThreeSeconds) {
    Menu m;
    // Holds the down key from 0 to 0.05 seconds. This comes before the first tap, so the hover
    // sound can only stem from moving the focus by key.
    m.w.play(nlohmann::json::array(
                 {{{"t", 0.0}, {"press", "down"}, {"key", true}}, {{"t", 0.05}, {"release", "down"}, {"key", true}}}),
             0.2f);
    EXPECT_TRUE(menuSoundPlayed(m.w.world, "Hover")) << "moving the focus onto a button hovers it";
    // Needs the options to be open already. The second use relies on Back having returned there.
    const auto openHelp = [&] {
        tapMenuButton(m.w, "controlsTab");
        tapMenuButton(m.w, "howToPlayButton");
    };
    tapMenuButton(m.w, "optionsButton");
    openHelp();
    ASSERT_TRUE(m.w.world.drawn.find("helpText"));
    EXPECT_FALSE(m.shown("optionsPanel"));
    EXPECT_FALSE(m.shown("mainButtons"));
    tapMenuButton(m.w, "helpBack");
    EXPECT_FALSE(m.shown("controlsHelp"));
    EXPECT_TRUE(m.shown("optionsPanel")) << "Back leads to the options it came from";

    openHelp();
    tapMenuButton(m.w, "helpPlay");
    // 2.4 seconds stays inside the three-second wait. The further 2.5 allow 4.9 in total, enough
    // for the rest of the wait and the fade.
    m.w.run(2.4f);
    EXPECT_EQ(m.w.active(), "MainMenu") << "the player has three seconds to read the help";
    EXPECT_TRUE(m.w.runUntil("LoadingScreen", 2.5f));
    EXPECT_EQ(m.w.world.prefs().getString("sceneToLoad"), "Start");
}

TEST(MainMenu, TheSavedGamesPageContinuesWhereThePlayerLeftOff) {
    for (const char* saved : {"School", ""}) {
        SCOPED_TRACE(saved);
        Menu m;
        if (*saved)
            m.w.world.prefs().setString("sceneName", saved);
        tapMenuButton(m.w, "optionsButton");
        tapMenuButton(m.w, "slotsTab");
        tapMenuButton(m.w, "continueSaved");
        if (*saved) {
            EXPECT_TRUE(m.w.runUntil("School", 3.0f)) << "the saved scene, straight away";
        } else {
            m.w.run(0.2f);
            EXPECT_EQ(m.w.active(), "MainMenu") << "nothing saved: the menu comes again";
            // Opening the options hides the main buttons, so finding them active shows that the
            // menu was loaded anew and not just left as it was.
            EXPECT_TRUE(m.w.object("mainButtons").activeSelf());
        }
    }
}

// The chapter menu, started on a store that holds some progress.
struct ChapterMenu {
    // The world is created without a scene so that the store can be filled first. The Menu scene
    // is loaded only then and starts with the progress in place.
    explicit ChapterMenu(bool chapterDone) : w(bundledScenes()) {
        PreferenceStore& store = w.world.prefs();
        for (const auto& [key, value] :
             {std::pair{"Money", 12}, std::pair{"Bravery", 2}, std::pair{"Day", 3}, std::pair{"Experience", 8}})
            store.setInt(key, value);
        if (chapterDone)
            store.setInt("Chapter1", 1);
        EXPECT_TRUE(w.world.scenes().loadNow("Menu"));
        w.frames(2);
    }
    // Takes the id of any clickable object, not just a tab; the tests also pass a chapter card and
    // a back button. The frame lets the switch take effect before anything is read.
    void show(const std::string& tab) {
        w.click(tab);
        w.frames(1);
    }
    std::string text(const std::string& id) { return w.object(id).getComponent<Text>()->text; }

    SceneFolderWorld w;
};

// The expected texts come from the constructor's values: Money 12 appears in the shop and among
// the bests, Bravery 2 as the ghosts, Day 3 as the days and Experience 8 in the statistics.
TEST(ChapterMenu, ThePanelsShowWhatTheStoreHoldsWithTheirNames) {
    ChapterMenu m(false);
    m.show("tab5");
    EXPECT_EQ(m.text("shopMoneyLabel"), "Money");
    EXPECT_EQ(m.text("shopMoney"), "12");
    EXPECT_TRUE(m.w.object("shopWardrobe").activeInHierarchy()) << "the shop leads to the wardrobe";
    m.show("tab3");
    for (const auto& [id, shown] :
         {std::pair{"bestGhosts", "2"}, std::pair{"bestDays", "3"}, std::pair{"bestMoney", "12"}})
        EXPECT_EQ(m.text(id), shown) << id;
    m.show("tab2");
    EXPECT_EQ(m.text("statsExpLabel"), "Experience points");
    EXPECT_EQ(m.text("statsExp"), "8");
    m.show("tab8");
    EXPECT_EQ(m.w.object("logo").getComponent<Image>()->sprite.name, "Logo");
}

TEST(ChapterMenu, TheChapterSelectShowsAPictureOfEachPlaceAndItsCardOpensIt) {
    ChapterMenu m(false);
    m.show("tab4");
    for (const auto& [card, sprite] :
         {std::pair{"chapterHome", "LoadingHome"}, std::pair{"chapterSchool", "LoadingSchool"},
          std::pair{"chapterCity", "LoadingCity"}, std::pair{"chapterClubbing", "LoadingClub"}}) {
        EXPECT_TRUE(m.w.object(card).activeInHierarchy()) << card;
        EXPECT_EQ(m.w.object(card).getComponent<Image>()->sprite.name, sprite);
    }
    m.show("chapterCity");
    EXPECT_TRUE(m.w.runUntil("City", 5.0f));
}

TEST(ChapterMenu, TheWellDoneDialogIsReachedOnceTheChapterIsDone) {
    // The temporary menu lives until the end of the full expression, so its world still exists
    // while the flag is read.
    EXPECT_FALSE(ChapterMenu(false).w.object("tab7").activeSelf());
    ChapterMenu m(true);
    ASSERT_TRUE(m.w.object("tab7").activeSelf());
    m.show("tab7");
    EXPECT_TRUE(m.w.object("doneText").activeInHierarchy());
    m.show("doneBack");
    EXPECT_TRUE(m.w.object("mainMenuScreenPanel").activeSelf());
    EXPECT_FALSE(m.w.object("sucessDialogPanel").activeSelf());
}

} // namespace
} // namespace hari::test

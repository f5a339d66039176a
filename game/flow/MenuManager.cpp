/*
 * Shows one of nine panels by first hiding all of them. The Show_ operations and the Escape key
 * pass through show, which calls hideAll, activates the wanted panel and records it in
 * currentScreen. The R key reads that field to switch the same panel off and on. All nine fields
 * have to be set, since a single gap stops every switch.
 */
#include "game/flow/MenuManager.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::flow {

void MenuManager::onUpdate() {
    const Input& input = world().input;
    // Escape is handled before R, so with both pressed in one frame R replays the panel that
    // Escape left current.
    if (input.getKeyDown("escape"))
        Show_mainMenuScreen();
    // The key is tested first, so currentScreen is required only in a frame where R goes down.
    if (input.getKeyDown("r") && shared::requireObject(*this, "currentScreen", currentScreen)) {
        // Off and on again replays whatever the panel does when it is shown.
        currentScreen->setActive(false);
        currentScreen->setActive(true);
    }
}

// Leaves currentScreen as it was, so pressing R afterwards brings the last panel back into view.
void MenuManager::DisableAll() { hideAll(); }

bool MenuManager::hideAll() {
    return shared::switchObjects(*this, {{"SplashScreen", SplashScreen, false},
                                         {"mainMenuScreen", mainMenuScreen, false},
                                         {"SettingsScreen", SettingsScreen, false},
                                         {"LeaderBoardScreen", LeaderBoardScreen, false},
                                         {"LevelScreen", LevelScreen, false},
                                         {"ShopScreen", ShopScreen, false},
                                         {"StatsScreen", StatsScreen, false},
                                         {"SucessDialog", SucessDialog, false},
                                         {"GameplayScreen", GameplayScreen, false}});
}

// currentScreen changes only when the whole switch succeeds. With ShopScreen unset,
// Show_LevelScreen hides the five panels listed before it, gets false from hideAll and returns:
// LevelScreen stays hidden, the panels after ShopScreen keep their state, and currentScreen still
// refers to the earlier panel.
void MenuManager::show(std::string_view field, const Ref<GameObject>& panel) {
    if (!hideAll() || !shared::requireObject(*this, field, panel))
        return;
    panel->setActive(true);
    currentScreen = panel;
}

void MenuManager::Show_SplashScreen() { show("SplashScreen", SplashScreen); }
void MenuManager::Show_mainMenuScreen() { show("mainMenuScreen", mainMenuScreen); }
void MenuManager::Show_SettingsScreen() { show("SettingsScreen", SettingsScreen); }
void MenuManager::Show_LeaderBoardScreen() { show("LeaderBoardScreen", LeaderBoardScreen); }
void MenuManager::Show_LevelScreen() { show("LevelScreen", LevelScreen); }
void MenuManager::Show_ShopScreen() { show("ShopScreen", ShopScreen); }
void MenuManager::Show_StatsScreen() { show("StatsScreen", StatsScreen); }
void MenuManager::Show_SucessDialog() { show("SucessDialog", SucessDialog); }
void MenuManager::Show_GameplayScreen() { show("GameplayScreen", GameplayScreen); }

// hideAll and show are not registered, so the operations listed here are the public ones.
void MenuManager::describe(TypeBuilder<MenuManager>& t) {
    t.field("SplashScreen", &MenuManager::SplashScreen)
        .field("mainMenuScreen", &MenuManager::mainMenuScreen)
        .field("SettingsScreen", &MenuManager::SettingsScreen)
        .field("LeaderBoardScreen", &MenuManager::LeaderBoardScreen)
        .field("LevelScreen", &MenuManager::LevelScreen)
        .field("ShopScreen", &MenuManager::ShopScreen)
        .field("StatsScreen", &MenuManager::StatsScreen)
        .field("SucessDialog", &MenuManager::SucessDialog)
        .field("GameplayScreen", &MenuManager::GameplayScreen)
        .field("currentScreen", &MenuManager::currentScreen)
        .operation("DisableAll", &MenuManager::DisableAll)
        .operation("Show_SplashScreen", &MenuManager::Show_SplashScreen)
        .operation("Show_mainMenuScreen", &MenuManager::Show_mainMenuScreen)
        .operation("Show_SettingsScreen", &MenuManager::Show_SettingsScreen)
        .operation("Show_LeaderBoardScreen", &MenuManager::Show_LeaderBoardScreen)
        .operation("Show_LevelScreen", &MenuManager::Show_LevelScreen)
        .operation("Show_ShopScreen", &MenuManager::Show_ShopScreen)
        .operation("Show_StatsScreen", &MenuManager::Show_StatsScreen)
        .operation("Show_SucessDialog", &MenuManager::Show_SucessDialog)
        .operation("Show_GameplayScreen", &MenuManager::Show_GameplayScreen);
}

} // namespace hari::flow

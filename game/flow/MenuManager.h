#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string_view>

namespace hari::flow {

/// Switches between the nine full-screen panels of a menu; Escape goes back to the main
/// panel, R shows the current one afresh.
class MenuManager final : public Component {
public:
    Ref<GameObject> SplashScreen, mainMenuScreen, SettingsScreen, LeaderBoardScreen, LevelScreen, ShopScreen,
        StatsScreen, SucessDialog, GameplayScreen;
    /// The panel shown last.
    Ref<GameObject> currentScreen;

    void onUpdate() override;

    /// Hides every panel, in field order.
    void DisableAll();
    void Show_SplashScreen();
    void Show_mainMenuScreen();
    void Show_SettingsScreen();
    void Show_LeaderBoardScreen();
    void Show_LevelScreen();
    void Show_ShopScreen();
    void Show_StatsScreen();
    void Show_SucessDialog();
    void Show_GameplayScreen();

    static void describe(TypeBuilder<MenuManager>& t);

private:
    /// Hides every panel; false (logged) at the first one that is not set.
    bool hideAll();
    void show(std::string_view field, const Ref<GameObject>& panel);
};

} // namespace hari::flow

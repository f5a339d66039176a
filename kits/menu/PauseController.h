#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <functional>
#include <string>
#include <vector>

namespace hari::kits {

/// The menu kit's pause controller: the pause key (or the gamepad's start button) opens the
/// pause menu and all but stops game time; the menu's entries resume, or leave for the main
/// menu through the loading scene. Each opening sends "Init" to the menu's components, so
/// the menu can reset its texts.
class PauseController final : public Component {
public:
    /// The pause menu panel; hidden while the game runs.
    Ref<GameObject> pauseMenu;
    /// Screens opened from the menu (save slots, load slots); each opening starts with them
    /// closed.
    std::vector<Ref<GameObject>> subMenus;
    /// Game time runs this much slower while the menu is open.
    float pausedTimeScale = 0.0001f;
    /// Keys that open and close the menu.
    std::string pauseKey = "escape";
    std::string gamepadPauseKey = "joystick button 7";
    /// Scene that takes the player to the main menu, and the key that tells it where to go.
    std::string loadingScene = "LoadingScreen";
    std::string sceneToLoadKey = "sceneToLoad";
    /// True while the menu is open.
    bool isPaused = false;

    /// Starts with the menu closed, closes it again after each scene load, and opens it when
    /// the application is sent away.
    void onStart() override;
    /// Opens or closes the menu when a pause key goes down.
    void onUpdate() override;
    /// A menu closed by going away leaves time running.
    void onDisable() override;

    /// Shows the menu, sends it "Init" and slows game time down.
    void Pause();
    /// Hides the menu and lets game time run again.
    void Resume();
    void TogglePause();
    /// Tells the listeners that the player leaves, resumes, then loads the loading scene with
    /// no target, which leads to the main menu.
    void MainMenu();
    /// Calls `listener` each time the player leaves for the main menu, before the scene
    /// changes, while `owner` lives: the game saves there.
    void onMainMenu(Handle owner, std::function<void()> listener);

    static void describe(TypeBuilder<PauseController>& t) {
        t.field("pauseMenu", &PauseController::pauseMenu)
            .field("subMenus", &PauseController::subMenus)
            .field("pausedTimeScale", &PauseController::pausedTimeScale)
            .field("pauseKey", &PauseController::pauseKey)
            .field("gamepadPauseKey", &PauseController::gamepadPauseKey)
            .field("loadingScene", &PauseController::loadingScene)
            .field("sceneToLoadKey", &PauseController::sceneToLoadKey)
            .field("isPaused", &PauseController::isPaused)
            .operation("Pause", &PauseController::Pause)
            .operation("Resume", &PauseController::Resume)
            .operation("TogglePause", &PauseController::TogglePause)
            .operation("MainMenu", &PauseController::MainMenu);
    }

private:
    struct Listener {
        Handle owner;
        std::function<void()> call;
    };
    std::vector<Listener> leaving;
};

} // namespace hari::kits

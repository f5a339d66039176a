#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

#include <initializer_list>
#include <string>

namespace hari::flow {

/// The main menu: opens and closes its panels with animated transitions and sounds, starts a
/// new game (at once, after a short wait, or through the level list), continues the saved
/// one, and quits.
class MainMenuController final : public Component {
public:
    /// The menu's animation state machine, taken from its own object when it starts.
    Ref<Animator> anim;
    /// First scene of a new game.
    std::string newGameSceneName;
    /// Written to "quickSaveSlot" when the menu starts.
    int quickSaveSlotID = 0;
    Ref<GameObject> MainOptionsPanel, StartGameOptionsPanel, ReconfigPanel;
    Ref<GameObject> GamePanel, ControlsPanel, GfxPanel, LoadGamePanel;

    /// Takes the animator and writes "quickSaveSlot".
    void onStart() override;

    void openOptions();
    void openStartGameOptions();
    void openReconfig();
    void openOptions_Game();
    void openOptions_Controls();
    void openOptions_Gfx();
    void openContinue_Load();
    void back_options();
    void back_options_panels();

    /// Opens the level list when the menu has one; otherwise fades into the loading scene
    /// with `newGameSceneName` as its target.
    void newGame();
    /// Does what newGame does without the level list, three seconds later.
    void startGame();
    /// Continues the saved game.
    void loadingGame();
    /// Quits the game.
    void Quit();
    void playHoverClip();
    void playClickSound();

    static void describe(TypeBuilder<MainMenuController>& t) {
        t.field("anim", &MainMenuController::anim)
            .field("newGameSceneName", &MainMenuController::newGameSceneName)
            .field("quickSaveSlotID", &MainMenuController::quickSaveSlotID)
            .field("MainOptionsPanel", &MainMenuController::MainOptionsPanel)
            .field("StartGameOptionsPanel", &MainMenuController::StartGameOptionsPanel)
            .field("ReconfigPanel", &MainMenuController::ReconfigPanel)
            .field("GamePanel", &MainMenuController::GamePanel)
            .field("ControlsPanel", &MainMenuController::ControlsPanel)
            .field("GfxPanel", &MainMenuController::GfxPanel)
            .field("LoadGamePanel", &MainMenuController::LoadGamePanel)
            .operation("openOptions", &MainMenuController::openOptions)
            .operation("openStartGameOptions", &MainMenuController::openStartGameOptions)
            .operation("openReconfig", &MainMenuController::openReconfig)
            .operation("openOptions_Game", &MainMenuController::openOptions_Game)
            .operation("openOptions_Controls", &MainMenuController::openOptions_Controls)
            .operation("openOptions_Gfx", &MainMenuController::openOptions_Gfx)
            .operation("openContinue_Load", &MainMenuController::openContinue_Load)
            .operation("back_options", &MainMenuController::back_options)
            .operation("back_options_panels", &MainMenuController::back_options_panels)
            .operation("newGame", &MainMenuController::newGame)
            .operation("startGame", &MainMenuController::startGame)
            .operation("loadingGame", &MainMenuController::loadingGame)
            .operation("Quit", &MainMenuController::Quit)
            .operation("playHoverClip", &MainMenuController::playHoverClip)
            .operation("playClickSound", &MainMenuController::playClickSound);
    }

private:
    /// A panel and whether the operation switches it on.
    struct Switch {
        Ref<GameObject>& panel;
        bool on;
        const char* field;
    };
    void switchPanels(std::initializer_list<Switch> panels, const std::string& state);
    void play(const std::string& sound);
    bool fadeIntoLoadingScene(const char* who);
    Routine mulai();
};

} // namespace hari::flow

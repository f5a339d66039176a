/*
 * Turns button presses into panel switches, animations, sounds and scene changes. The panel
 * operations all go through switchPanels, which works down a list of fields and ends with an
 * animation and a click. The ways into a game meet in fadeIntoLoadingScene and share two
 * preference keys: "sceneToLoad" is written before the fade is requested, and "slotLoaded_" is
 * deleted only once a fader was found or the level list opened.
 */
#include "game/flow/MainMenuController.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/SceneHandshake.h"
#include "game/flow/StoryProgress.h"
#include "kits/menu/LevelSelectPanel.h"
#include "kits/menu/SceneFader.h"
#include "kits/menu/SoundPlayer.h"

namespace hari::flow {

namespace {

// Seconds mulai waits before it writes a preference or asks for the fade.
constexpr float startDelay = 3.0f;

} // namespace

void MainMenuController::onStart() {
    // A menu object without an Animator leaves this null; switchPanels then logs it on each use,
    // after the panels have been switched.
    anim = Ref<Animator>(gameObject().getComponent<Animator>());
    world().prefs().setInt("quickSaveSlot", quickSaveSlotID);
}

// Panels in field order, then the animation, then the sound; a missing panel or animator
// stops the operation where it is.
void MainMenuController::switchPanels(std::initializer_list<Switch> panels, const std::string& state) {
    // Panels switched before a missing one stay switched. With StartGameOptionsPanel unset,
    // openOptions turns MainOptionsPanel on, logs the field and returns, so ReconfigPanel keeps
    // its state and neither animation nor click follows.
    for (const Switch& s : panels) {
        if (!s.panel) {
            log::error("MainMenuController: {} is not set", s.field);
            return;
        }
        s.panel->setActive(s.on);
    }
    if (!anim) {
        log::error("MainMenuController: the menu object has no Animator to play \"{}\"", state);
        return;
    }
    anim->play(state);
    play("Click");
}

// This operation and the next two list the same three panels with one switched on, so a panel
// added to the group belongs in all three lists.
void MainMenuController::openOptions() {
    switchPanels({{MainOptionsPanel, true, "MainOptionsPanel"},
                  {StartGameOptionsPanel, false, "StartGameOptionsPanel"},
                  {ReconfigPanel, false, "ReconfigPanel"}},
                 "buttonTweenAnims_on");
}

void MainMenuController::openStartGameOptions() {
    switchPanels({{MainOptionsPanel, false, "MainOptionsPanel"},
                  {StartGameOptionsPanel, true, "StartGameOptionsPanel"},
                  {ReconfigPanel, false, "ReconfigPanel"}},
                 "buttonTweenAnims_on");
}

void MainMenuController::openReconfig() {
    switchPanels({{MainOptionsPanel, false, "MainOptionsPanel"},
                  {StartGameOptionsPanel, false, "StartGameOptionsPanel"},
                  {ReconfigPanel, true, "ReconfigPanel"}},
                 "OptTweenAnim_off");
}

// The second group works on four other panels and leaves the first three as they are.
void MainMenuController::openOptions_Game() {
    switchPanels({{GamePanel, true, "GamePanel"},
                  {ControlsPanel, false, "ControlsPanel"},
                  {GfxPanel, false, "GfxPanel"},
                  {LoadGamePanel, false, "LoadGamePanel"}},
                 "OptTweenAnim_on");
}

void MainMenuController::openOptions_Controls() {
    switchPanels({{GamePanel, false, "GamePanel"},
                  {ControlsPanel, true, "ControlsPanel"},
                  {GfxPanel, false, "GfxPanel"},
                  {LoadGamePanel, false, "LoadGamePanel"}},
                 "OptTweenAnim_on");
}

void MainMenuController::openOptions_Gfx() {
    switchPanels({{GamePanel, false, "GamePanel"},
                  {ControlsPanel, false, "ControlsPanel"},
                  {GfxPanel, true, "GfxPanel"},
                  {LoadGamePanel, false, "LoadGamePanel"}},
                 "OptTweenAnim_on");
}

void MainMenuController::openContinue_Load() {
    switchPanels({{GamePanel, false, "GamePanel"},
                  {ControlsPanel, false, "ControlsPanel"},
                  {GfxPanel, false, "GfxPanel"},
                  {LoadGamePanel, true, "LoadGamePanel"}},
                 "OptTweenAnim_on");
}

// An empty list skips the panel loop, so only the animation and the click run and the panels keep
// their active state.
void MainMenuController::back_options() { switchPanels({}, "buttonTweenAnims_off"); }

void MainMenuController::back_options_panels() { switchPanels({}, "OptTweenAnim_off"); }

// False means no fader was found and no fade requested; callers then return early and leave
// "slotLoaded_" in the store.
bool MainMenuController::fadeIntoLoadingScene(const char* who) {
    kits::SceneFader* fader = sceneFader(world(), who);
    if (fader)
        fader->FadeInto(loadingScene);
    return fader != nullptr;
}

void MainMenuController::newGame() {
    // Opening the list leaves the story progress and "sceneToLoad" alone; both are touched only in
    // the branch that fades at once.
    if (kits::LevelSelectPanel* levels = kits::LevelSelectPanel::on(gameObject())) {
        levels->Open();
    } else {
        // Only a game that really starts over forgets the last one.
        forgetStoryProgress(world().prefs());
        world().prefs().setString("sceneToLoad", newGameSceneName);
        if (!fadeIntoLoadingScene("MainMenuController.newGame"))
            return;
    }
    world().prefs().deleteKey("slotLoaded_");
}

void MainMenuController::startGame() { startRoutine(mulai()); }

Routine MainMenuController::mulai() {
    co_await seconds(startDelay);
    world().prefs().setString("sceneToLoad", newGameSceneName);
    if (!fadeIntoLoadingScene("MainMenuController.startGame"))
        co_return;
    world().prefs().deleteKey("slotLoaded_");
}

// The saved scene is asked for directly first, so it wins over the fade into the loading
// scene asked for right after; nothing saved asks for the menu itself again.
void MainMenuController::loadingGame() {
    const std::string stored = world().prefs().getString("sceneName");
    // A stored name for which savedScene returns nothing skips the direct load, leaving only the
    // fade with that name in "sceneToLoad".
    const std::string known = savedScene(world());
    if (stored.empty())
        world().scenes().loadScene(world().scenes().activeScene());
    else if (!known.empty())
        world().scenes().loadScene(known);
    world().prefs().setString("sceneToLoad", stored);
    if (!fadeIntoLoadingScene("MainMenuController.loadingGame"))
        return;
    world().prefs().deleteKey("slotLoaded_");
}

void MainMenuController::Quit() { world().requestQuit(); }

void MainMenuController::playHoverClip() { play("Hover"); }

void MainMenuController::playClickSound() { play("Click"); }

void MainMenuController::play(const std::string& sound) {
    // A missing player costs only the sound: switchPanels calls this last, when panels and
    // animation are done.
    if (kits::SoundPlayer* player = kits::SoundPlayer::instance(world()))
        player->Play(sound);
    else
        log::error("MainMenuController: there is no SoundPlayer to play \"{}\"", sound);
}

} // namespace hari::flow

#include "kits/menu/PauseController.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "kits/menu/OptionsScreen.h"

namespace hari::kits {

void PauseController::onStart() {
    if (pauseMenu)
        pauseMenu->setActive(false);
    // A menu that survives the scene it was opened in must not keep the next one paused.
    world().scenes().onSceneLoaded(handle(), [this](const std::string&) {
        if (isPaused)
            Resume();
    });
    // A game sent away stops where it is, and on coming back waits in the menu until the
    // player chooses to go on.
    world().onApplicationPause(handle(), [this](bool away) {
        if (away && !isPaused && isActiveAndEnabled())
            Pause();
    });
}

void PauseController::onUpdate() {
    const Input& input = world().input;
    if (!input.getKeyDown(pauseKey) && !input.getKeyDown(gamepadPauseKey))
        return;
    // Options opened from the pause menu close first and leave the game paused.
    if (OptionsScreen* options = isPaused ? OptionsScreen::openOne(world()) : nullptr)
        options->Close();
    else
        TogglePause();
}

void PauseController::onDisable() {
    if (isPaused)
        Resume();
}

void PauseController::Pause() {
    if (!pauseMenu) {
        log::error("PauseController on '{}': pauseMenu is not set", gameObject().name);
        return;
    }
    for (const Ref<GameObject>& menu : subMenus)
        if (menu)
            menu->setActive(false);
    pauseMenu->setActive(true);
    world().sendMessage(*pauseMenu, "Init");
    world().time.timeScale = pausedTimeScale;
    isPaused = true;
}

void PauseController::Resume() {
    if (pauseMenu)
        pauseMenu->setActive(false);
    if (OptionsScreen* options = OptionsScreen::openOne(world()))
        options->Close();
    world().time.timeScale = 1.0f;
    isPaused = false;
}

void PauseController::TogglePause() {
    if (isPaused)
        Resume();
    else
        Pause();
}

void PauseController::MainMenu() {
    std::erase_if(leaving, [](const Listener& l) { return !Object::resolve(l.owner); });
    const std::vector<Listener> current = leaving;
    for (const Listener& l : current)
        if (Object::resolve(l.owner))
            l.call();
    Resume();
    world().prefs().setString(sceneToLoadKey, "");
    world().scenes().loadScene(loadingScene);
}

void PauseController::onMainMenu(Handle owner, std::function<void()> listener) {
    leaving.push_back({owner, std::move(listener)});
}

} // namespace hari::kits

/*
 * Button handlers that pass a scene name to the scene manager, plus one that quits; the loaders
 * differ in whether they store a target first or show an interstitial.
 */
#include "game/flow/SceneButtons.h"

#include "engine/World.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/SceneHandshake.h"

namespace hari::flow {

void ButtonScene::LoadScene(const std::string& sceneName) {
    // The button's argument is the scene loaded now, while newGameSceneName is only stored as the
    // target.
    if (!sceneName.empty())
        loadThrough(world(), newGameSceneName, sceneName);
}

void ButtonScenez::LoadScene(const std::string& sceneName) {
    world().ads().showInterstitial();
    if (!sceneName.empty())
        world().scenes().loadScene(sceneName);
}

void ChangeSceneAds::LoadScene(const std::string& sceneName) {
    if (sceneName.empty())
        return;
    world().ads().showInterstitial();
    world().scenes().loadScene(sceneName);
}

void UIButtonScenes::LoadScene(const std::string& sceneName) {
    if (!sceneName.empty())
        world().scenes().loadScene(sceneName);
}

void Keluar::Quitgaming() { world().requestQuit(); }

} // namespace hari::flow

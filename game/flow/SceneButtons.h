#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::flow {

/// Loads the scene its button names after writing "sceneToLoad" = `newGameSceneName`; with
/// "LoadingScreen" as the button's scene that is the loading-scene handshake.
class ButtonScene final : public Component {
public:
    /// The target written to "sceneToLoad".
    std::string newGameSceneName;

    /// Nothing for an empty name.
    void LoadScene(const std::string& sceneName);

    static void describe(TypeBuilder<ButtonScene>& t) {
        t.field("newGameSceneName", &ButtonScene::newGameSceneName).operation("LoadScene", &ButtonScene::LoadScene);
    }
};

/// Shows an interstitial on every press, then loads the named scene unless the name is empty.
class ButtonScenez final : public Component {
public:
    void LoadScene(const std::string& sceneName);

    static void describe(TypeBuilder<ButtonScenez>& t) { t.operation("LoadScene", &ButtonScenez::LoadScene); }
};

/// Shows an interstitial and loads the named scene; an empty name does neither.
class ChangeSceneAds final : public Component {
public:
    void LoadScene(const std::string& sceneName);

    static void describe(TypeBuilder<ChangeSceneAds>& t) { t.operation("LoadScene", &ChangeSceneAds::LoadScene); }
};

/// Loads the named scene unless the name is empty.
class UIButtonScenes final : public Component {
public:
    void LoadScene(const std::string& sceneName);

    static void describe(TypeBuilder<UIButtonScenes>& t) { t.operation("LoadScene", &UIButtonScenes::LoadScene); }
};

/// The quit button.
class Keluar final : public Component {
public:
    /// Ends the game after this frame; the store is saved on the way out.
    void Quitgaming();

    static void describe(TypeBuilder<Keluar>& t) { t.operation("Quitgaming", &Keluar::Quitgaming); }
};

} // namespace hari::flow

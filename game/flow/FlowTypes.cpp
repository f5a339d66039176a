/*
 * Adds the flow components to the shared type registry, each under a string name. The string is
 * separate from the C++ class name, so renaming a class leaves its registered name alone, while
 * changing a string changes the name the type is known by. A new component of this folder needs
 * its header and its own add line here.
 */
#include "game/flow/FlowTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/flow/ChangeScene.h"
#include "game/flow/ContinueButtons.h"
#include "game/flow/FillImageAnim.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelSelectItem.h"
#include "game/flow/MainMenuController.h"
#include "game/flow/MenuManager.h"
#include "game/flow/Orangmati.h"
#include "game/flow/PauseMenuOptions.h"
#include "game/flow/RotationAnimation.h"
#include "game/flow/SaveGame.h"
#include "game/flow/SaveLoadManager.h"
#include "game/flow/SceneButtons.h"
#include "game/flow/ScreenFader.h"
#include "game/flow/SoundOnEnable.h"
#include "game/flow/SplashScreen.h"
#include "game/flow/Teleporter.h"
#include "game/flow/TeleporterSleep.h"

namespace hari::flow {

void registerFlowTypes() {
    TypeRegistry& r = types();
    r.add<GameController>("GameController");
    r.add<SaveLoadManager>("SaveLoadManager");
    r.add<SaveGame>("SaveGame");
    // LoadGame and LoadGames differ by one letter but not in use: only the second redirects a
    // stored "Night" to "Home".
    r.add<LoadGame>("LoadGame");
    r.add<LoadGames>("LoadGames");
    r.add<Gameovers>("Gameovers");
    r.add<ChangeScene>("ChangeScene");
    // Registered under a prefixed name, unlike the other types here, so a lookup needs
    // "flow.ReloadScene" in full.
    r.add<ReloadScene>("flow.ReloadScene");
    r.add<ButtonScene>("ButtonScene");
    r.add<ButtonScenez>("ButtonScenez");
    r.add<ChangeSceneAds>("ChangeSceneAds");
    r.add<UIButtonScenes>("UIButtonScenes");
    r.add<Keluar>("Keluar");
    r.add<MainMenuController>("MainMenuController");
    r.add<LevelSelectItem>("LevelSelectItem");
    r.add<ScreenFader>("ScreenFader");
    r.add<SplashScreen>("SplashScreen");
    r.add<Orangmati>("Orangmati");
    r.add<FillImageAnim>("FillImageAnim");
    r.add<MenuManager>("MenuManager");
    r.add<PauseMenuOptions>("PauseMenuOptions");
    r.add<RotationAnimation>("RotationAnimation");
    r.add<SoundOnEnable>("SoundOnEnable");
    r.add<Teleporter>("Teleporter");
    r.add<TeleporterSleep>("TeleporterSleep");
}

} // namespace hari::flow

/*
 * Enters the menu and controller kit components in the engine's type registry, each under a name
 * written out as a literal. Renaming a class therefore leaves its registered name unchanged until
 * the string is edited too.
 */
#include "kits/KitTypes.h"

#include "engine/core/TypeInfo.h"
#include "kits/controller/MessageLine.h"
#include "kits/controller/ThirdPersonCharacter.h"
#include "kits/menu/HudChoice.h"
#include "kits/menu/LevelSelectPanel.h"
#include "kits/menu/LoadingScreenController.h"
#include "kits/menu/MusicManager.h"
#include "kits/menu/OptionsOpener.h"
#include "kits/menu/OptionsScreen.h"
#include "kits/menu/PauseController.h"
#include "kits/menu/QuickSave.h"
#include "kits/menu/SavePoint.h"
#include "kits/menu/SaveSlotScreen.h"
#include "kits/menu/SavedGameQuestion.h"
#include "kits/menu/SceneFader.h"
#include "kits/menu/SceneMusic.h"
#include "kits/menu/SoundPlayer.h"

namespace hari::kits {

// A further kit component needs its header included above and a line here. PlayerSupervisor and
// LevelItem are absent because they are abstract: their pure virtual methods mean only a derived
// class can be created.
void registerKitTypes() {
    TypeRegistry& r = types();
    r.add<SceneFader>("SceneFader");
    r.add<LoadingScreenController>("LoadingScreenController");
    r.add<LevelSelectPanel>("LevelSelectPanel");
    r.add<SoundPlayer>("SoundPlayer");
    r.add<MusicManager>("MusicManager");
    r.add<SceneMusic>("SceneMusic");
    r.add<SaveSlotScreen>("SaveSlotScreen");
    r.add<OptionsScreen>("OptionsScreen");
    r.add<OptionsOpener>("OptionsOpener");
    r.add<SavedGameQuestion>("SavedGameQuestion");
    r.add<QuickSave>("QuickSave");
    r.add<SavePoint>("SavePoint");
    r.add<HudChoice>("HudChoice");
    r.add<ThirdPersonCharacter>("ThirdPersonCharacter");
    r.add<MessageLine>("MessageLine");
    r.add<PauseController>("PauseController");
}

} // namespace hari::kits

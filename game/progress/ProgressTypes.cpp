#include "game/progress/ProgressTypes.h"

#include "engine/reflect/TypeInfo.h"
#include "game/progress/SetActiveDay.h"
#include "game/progress/ChangeDay.h"
#include "game/progress/SetDayOne.h"
#include "game/progress/SetEpisode.h"
#include "game/progress/SetStory.h"
#include "game/progress/SetStats.h"
#include "game/progress/SetClues.h"
#include "game/progress/SetMenu.h"
#include "game/progress/SetLevel.h"
#include "game/progress/SetPref.h"
#include "game/progress/SetPrefButton.h"
#include "game/progress/DataCorrupt.h"
#include "game/progress/FriendDeath.h"
#include "game/progress/Teleporter.h"
#include "game/progress/TeleporterSleep.h"

namespace hari::progress {

void registerProgressTypes() {
    TypeRegistry& r = types();
    r.add<SetActiveDay>("SetActiveDay");
    r.add<ChangeDay>("ChangeDay");
    r.add<SetDayOne>("SetDayOne");
    r.add<SetEpisode>("SetEpisode");
    r.add<SetStory>("SetStory");
    r.add<SetStats>("SetStats");
    r.add<SetClues>("SetClues");
    r.add<SetMenu>("SetMenu");
    r.add<SetLevel>("SetLevel");
    r.add<SetPref>("SetPref");
    r.add<SetPrefButton>("SetPrefButton");
    r.add<DataCorrupt>("DataCorrupt");
    r.add<FriendDeath>("FriendDeath");
    r.add<Teleporter>("Teleporter");
    r.add<TeleporterSleep>("TeleporterSleep");
}

} // namespace hari::progress

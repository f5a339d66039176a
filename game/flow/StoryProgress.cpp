/*
 * Resets a story by deleting a fixed list of keys, then clearing the event tables.
 */
#include "game/flow/StoryProgress.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/events/EventTableStore.h"
#include "game/progression/PlayerData.h"

namespace hari::flow {

void forgetStoryProgress(PreferenceStore& prefs) {
    // A new key that belongs to one story must be added here, or its value carries over into the
    // next game.
    for (const char* key :
         {"sceneName", "PlayerPosX", "PlayerPosY", "PlayerPosZ", progression::playerLevelKey, progression::playerExpKey,
          progression::playerMaxHealthKey, progression::playerMaxStaminaKey, "Clue", "Ghost", "Time"})
        prefs.deleteKey(key);
    events::clearEventTables(prefs);
}

} // namespace hari::flow

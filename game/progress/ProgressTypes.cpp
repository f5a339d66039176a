/*
 * Adds the day, flag and counter components to the type registry, each under a string equal to its
 * class name.
 */
#include "game/progress/ProgressTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/progress/ActivateObjectsBasedOnPrefs.h"
#include "game/progress/ChangeDay.h"
#include "game/progress/DataCorrupt.h"
#include "game/progress/FriendDeath.h"
#include "game/progress/SetActiveDay.h"
#include "game/progress/SetActiveHari.h"
#include "game/progress/SetActivePref.h"
#include "game/progress/SetActiveRandom.h"
#include "game/progress/SetActiveTanggal.h"
#include "game/progress/SetActiveTime.h"
#include "game/progress/SetActiveTrigger.h"
#include "game/progress/SetClues.h"
#include "game/progress/SetDayOne.h"
#include "game/progress/SetEpisode.h"
#include "game/progress/SetLevel.h"
#include "game/progress/SetMenu.h"
#include "game/progress/SetNotActive.h"
#include "game/progress/SetNotActivePref.h"
#include "game/progress/SetPlayer.h"
#include "game/progress/SetPref.h"
#include "game/progress/SetPrefButton.h"
#include "game/progress/SetStats.h"
#include "game/progress/SetStory.h"
#include "game/progress/setActiveDelay.h"
#include "game/progress/setActiveOnAwake.h"
#include "game/progress/setActiveOnTriggerEnter.h"
#include "game/progress/setPassiveOnAwake.h"
#include "game/progress/setPassiveOnStart.h"

namespace hari::progress {

// Nothing ties the string to the template argument at compile time: renaming a class leaves its
// registered name as it was, and a mistyped string still compiles. A new component needs both its
// include above and a line here.
void registerProgressTypes() {
    // Bound by reference, so the entries go into the registry that types() refers to and not into
    // a local copy.
    TypeRegistry& r = types();
    r.add<SetActiveDay>("SetActiveDay");
    r.add<ActivateObjectsBasedOnPrefs>("ActivateObjectsBasedOnPrefs");
    r.add<SetActiveHari>("SetActiveHari");
    r.add<SetActiveTanggal>("SetActiveTanggal");
    r.add<SetActiveTime>("SetActiveTime");
    r.add<SetActivePref>("SetActivePref");
    r.add<SetNotActivePref>("SetNotActivePref");
    r.add<SetPlayer>("SetPlayer");
    r.add<SetActiveRandom>("SetActiveRandom");
    r.add<SetActiveTrigger>("SetActiveTrigger");
    r.add<SetNotActive>("SetNotActive");
    // The lower-case first letter matches the class names, so keep it when editing these strings.
    r.add<setActiveOnAwake>("setActiveOnAwake");
    r.add<setActiveDelay>("setActiveDelay");
    r.add<setActiveOnTriggerEnter>("setActiveOnTriggerEnter");
    r.add<setPassiveOnAwake>("setPassiveOnAwake");
    r.add<setPassiveOnStart>("setPassiveOnStart");
    // Its default key, "Day", is also the default of ActivateObjectsBasedOnPrefs and
    // SetActiveHari. In a scene that holds both the counter and a reader, the order of their
    // onStart calls decides whether the old or the new day is seen.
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
    // At start DataCorrupt can only show its object and FriendDeath can only hide its own, while
    // SetActivePref sets either state.
    r.add<DataCorrupt>("DataCorrupt");
    r.add<FriendDeath>("FriendDeath");
}

} // namespace hari::progress

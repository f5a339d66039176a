#include "game/progress/ChangeDay.h"

#include "engine/World.h"

namespace hari::progress {

void ChangeDay::onStart() { GantiHari(); }

void ChangeDay::GantiHari() {
    PreferenceStore& store = world().prefs();
    store.setInt(prefs, store.getInt(prefs) + 1);
}

} // namespace hari::progress

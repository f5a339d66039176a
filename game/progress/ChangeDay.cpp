/*
 * Adds one to the stored day at start or on request.
 */
#include "game/progress/ChangeDay.h"

#include "engine/World.h"

namespace hari::progress {

void ChangeDay::onStart() { GantiHari(); }

void ChangeDay::GantiHari() { world().prefs().incrementInt(prefs); }

} // namespace hari::progress

/*
 * Reads the stored choice at start and again on every update, then switches the three marks to
 * match it.
 */
#include "game/atmosphere/QualityChoiceMarks.h"

#include "engine/World.h"
#include "game/atmosphere/GraphicSettingsManager.h"

namespace hari::atmosphere {

namespace {

void show(const Ref<GameObject>& mark, bool on) {
    // An unset mark is skipped, and setActive is called only on a change although this runs every
    // frame.
    if (mark && mark->activeSelf() != on)
        mark->setActive(on);
}

} // namespace

void QualityChoiceMarks::onStart() { mark(); }

void QualityChoiceMarks::onUpdate() { mark(); }

void QualityChoiceMarks::mark() {
    const int stored = world().prefs().getInt(prefs, 0);
    show(lowMark, stored == storedLow);
    show(mediumMark, stored == storedMedium);
    show(highMark, stored == storedHigh);
}

} // namespace hari::atmosphere

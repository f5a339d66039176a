/*
 * Snaps a given or stored frame rate to 30 or 60, so 31 becomes 60.
 */
#include "app/FrameRate.h"

#include "engine/prefs/PreferenceStore.h"

namespace hari::app {

int targetFrameRate(std::optional<int> fps, const PreferenceStore& prefs) {
    const int chosen = fps.value_or(prefs.getInt(targetFrameRateKey, 60));
    return chosen <= 30 ? 30 : 60;
}

} // namespace hari::app

#include "game/progression/ExperienceBar.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

#include <fmt/format.h>

namespace hari::progression {

std::string expLabel(float currentExp, bool percent) {
    // The value is rounded, so 49.6 with percent gives "EXP: 50%".
    return fmt::format("EXP: {:.0f}{}", currentExp, percent ? "%" : "");
}

void logLevelUps(int count, int newLevel) {
    if (count == 1)
        log::info("Level Up! New Level: {0}", newLevel);
    else
        log::info("Level Up! {0} levels at once. New Level: {1}", count, newLevel);
}

void dropExpBeyondBound(const Component& owner, float& currentExp, float maxExp) {
    const float most = maxExp * static_cast<float>(maxBarsHeld);
    if (!(currentExp > most))
        return;
    log::warning("{} on '{}': {:.0f} experience is more than the {} bars one gain may fill; the {:.0f} beyond them "
                 "is dropped",
                 owner.type().name, owner.gameObject().name, currentExp, maxBarsHeld, currentExp - most);
    currentExp = most;
}

} // namespace hari::progression

/*
 * Builds the experience label from a number and an optional percent sign.
 */
#include "game/progression/ExperienceBar.h"

#include <fmt/format.h>

namespace hari::progression {

std::string expLabel(float currentExp, bool percent) {
    // The value is rounded, so 49.6 with percent gives "EXP: 50%".
    return fmt::format("EXP: {:.0f}{}", currentExp, percent ? "%" : "");
}

} // namespace hari::progression

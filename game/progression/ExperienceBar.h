#pragma once

#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shared/Switch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace hari::progression {

/// "EXP: " and the experience with no decimal places, with "%" after it where asked.
std::string expLabel(float currentExp, bool percent);

/// Shows the experience label in `expText` when there is one.
inline void showExp(const Ref<Text>& expText, float currentExp, bool percent) {
    if (expText)
        expText->text = expLabel(currentExp, percent);
}

/// The experience gain that the levelled bars share. `Bar` has the fields currentExp, maxExp,
/// expGainRate, expSlider and expText, and CheckLevelUp(). A gain that does not fill the bar
/// adds a little more for the frame's time; a missing bar stops it there.
template <typename Bar>
void gainExperience(Bar& bar, int amount) {
    bar.currentExp += static_cast<float>(amount);
    if (bar.currentExp < bar.maxExp) {
        bar.currentExp = std::min(bar.currentExp + bar.expGainRate * bar.world().time.deltaTime, bar.maxExp);
        if (!shared::requireRef(bar, "expSlider", bar.expSlider))
            return;
        bar.expSlider->setValue(bar.currentExp);
    }
    showExp(bar.expText, bar.currentExp, true);
    bar.CheckLevelUp();
}

/// Sets the bar to its range and value when a levelled bar starts; false (logged) without one.
template <typename Bar>
bool resetBar(Bar& bar) {
    if (!shared::requireRef(bar, "expSlider", bar.expSlider))
        return false;
    bar.expSlider->setMaxValue(bar.maxExp);
    bar.expSlider->setValue(bar.currentExp);
    return true;
}

/// The most bars of experience held at once, and so the most level-ups one gain can make:
/// far more than any reward pays, few enough that a huge gain or a stored value at the
/// integer's limit costs a moment, not minutes of level-ups.
inline constexpr int maxBarsHeld = 100;

/// The level after `level`, held at the integer's maximum rather than wrapping.
inline int nextLevel(int level) { return level == std::numeric_limits<int>::max() ? level : level + 1; }

/// Experience as the whole number the store keeps, truncated toward zero and held inside the
/// integer's range.
inline int wholeExp(float currentExp) {
    const float whole = std::trunc(currentExp);
    if (!(whole > static_cast<float>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (whole >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

/// Takes whole bars off the experience, one level-up each.
template <typename Bar>
void checkLevelUp(Bar& bar) {
    // A bar of 0 or less would never empty; a scene that sets one is refused by the checks.
    bar.currentExp = std::min(bar.currentExp, bar.maxExp * static_cast<float>(maxBarsHeld));
    for (int bars = 0; bar.currentExp >= bar.maxExp && bars < maxBarsHeld; ++bars) {
        bar.currentExp -= bar.maxExp;
        bar.LevelUp();
    }
}

} // namespace hari::progression

#pragma once

#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shared/Switch.h"

#include <algorithm>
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

/// Takes whole bars off the experience, one level-up each.
template <typename Bar>
void checkLevelUp(Bar& bar) {
    // A bar of 0 or less would never empty; a scene that sets one is refused by the checks.
    while (bar.currentExp >= bar.maxExp) {
        bar.currentExp -= bar.maxExp;
        bar.LevelUp();
    }
}

} // namespace hari::progression

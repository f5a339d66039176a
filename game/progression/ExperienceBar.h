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
/// Gains of up to this many bars level up one bar at a time, each level-up logged and saved on
/// its own; a larger gain (only a faulty reward or store ever pays one) is counted in one go,
/// with one line and one save for all of its levels.
inline constexpr int levelUpsOneByOne = 10;

/// The level after `level`, held at the integer's maximum rather than wrapping.
inline int nextLevel(int level) { return level == std::numeric_limits<int>::max() ? level : level + 1; }

/// `level` raised by `count` levels, held at the integer's maximum rather than wrapping.
inline int levelsAbove(int level, int count) {
    return count > std::numeric_limits<int>::max() - level ? std::numeric_limits<int>::max() : level + count;
}

/// The line each level-up call logs: the spelled-out one for a single level, one line for many.
void logLevelUps(int count, int newLevel);

/// A float (experience, a maximum) as the whole number the store keeps, truncated toward zero
/// and held inside the integer's range; NaN reads as the lowest.
inline int storedWhole(float value) {
    const float whole = std::trunc(value);
    if (!(whole > static_cast<float>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (whole >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

/// Experience beyond the bars one gain may hold is dropped, with a warning that says how much.
void dropExpBeyondBound(const Component& owner, float& currentExp, float maxExp);

/// Takes whole bars off the experience, one level-up each. `Bar` also has LevelUp() and
/// levelUps(count), which counts `count` levels in one go.
template <typename Bar>
void checkLevelUp(Bar& bar) {
    // A bar of 0 or less would never empty; a scene that sets one is refused by the checks.
    if (!(bar.currentExp >= bar.maxExp))
        return;
    dropExpBeyondBound(bar, bar.currentExp, bar.maxExp);
    const int bars = std::clamp(static_cast<int>(std::floor(bar.currentExp / bar.maxExp)), 1, maxBarsHeld);
    if (bars <= levelUpsOneByOne) {
        for (int left = bars; left > 0 && bar.currentExp >= bar.maxExp; --left) {
            bar.currentExp -= bar.maxExp;
            bar.LevelUp();
        }
        return;
    }
    // Float rounding may leave a hair above a bar; the level-ups counted here are all it pays.
    bar.currentExp =
        std::clamp(bar.currentExp - bar.maxExp * static_cast<float>(bars), 0.0f, std::nextafter(bar.maxExp, 0.0f));
    bar.levelUps(bars);
}

} // namespace hari::progression

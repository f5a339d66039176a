#pragma once

#include "engine/core/ScreenRect.h"

namespace hari {

/// An advertisement on screen, as the window draws it above everything: its kind, its
/// countdown and its one button (close for an interstitial, skip for a rewarded video).
struct AdScreen {
    enum class Kind { Interstitial, RewardedVideo };

    Kind kind = Kind::Interstitial;
    /// Real seconds left on the countdown.
    float secondsLeft = 0.0f;

    /// An interstitial can be closed once its countdown ran out; a video can be skipped at
    /// any time.
    bool buttonReady() const { return kind == Kind::RewardedVideo || secondsLeft <= 0.0f; }
    /// "Close" or "Skip".
    const char* buttonText() const { return kind == Kind::RewardedVideo ? "Skip" : "Close"; }
    /// The line above the countdown.
    const char* title() const { return kind == Kind::RewardedVideo ? "Rewarded video" : "Advertisement"; }

    /// Where the button sits on a screen of `width` × `height` pixels: the upper-right corner.
    static ScreenRect buttonRect(int width, int height);
    /// Where it sits inside `area`, the part of the screen a notch leaves: its upper-right corner.
    static ScreenRect buttonRect(const ScreenRect& area);
};

} // namespace hari

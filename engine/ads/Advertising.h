#pragma once

#include "engine/ads/AdScreen.h"

#include <functional>

namespace hari {

/// The advertising package as the game sees it: three calls, none of which waits. A rewarded
/// video reports at most once per request, always on the main loop, with true when it was
/// watched to the end; a provider that cannot show one never calls back.
class Advertising {
public:
    virtual ~Advertising() = default;

    /// Starts the package; returns at once.
    virtual void initialize() = 0;
    /// Shows a full-screen advertisement when one is available and the package's cap allows it;
    /// returns at once either way, true when one shows.
    virtual bool showInterstitial() = 0;
    /// Shows a rewarded video; `completed` runs later on the main loop, or never.
    virtual void showRewardedVideo(std::function<void(bool watched)> completed) = 0;
    /// Hands results that arrived since the last frame to their callbacks (the world calls it
    /// once a frame, on the main loop).
    virtual void deliver() {}
    /// The advertisement on screen, which the window draws above everything and which takes
    /// the input while it shows; null when none shows.
    virtual const AdScreen* screen() const { return nullptr; }
    /// The player pressed the button of the advertisement on screen (when it is ready).
    virtual void pressButton() {}
};

/// A package with no advertisement to show: every call returns at once, no callback comes.
class NullAdvertising final : public Advertising {
public:
    void initialize() override {}
    bool showInterstitial() override { return false; }
    void showRewardedVideo(std::function<void(bool)>) override {}
};

} // namespace hari

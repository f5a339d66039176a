#pragma once

#include "engine/ads/AdResults.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/Advertising.h"
#include "engine/ads/InterstitialCap.h"
#include "engine/core/Time.h"

#include <deque>
#include <optional>
#include <string_view>

namespace hari {

/// How the simulated advertisements end.
enum class AdMode {
    /// On screen, with a countdown, until the player closes or skips them (the window).
    Overlay,
    /// Every rewarded video is watched to the end at once.
    Watched,
    /// Every rewarded video is skipped at once.
    Skipped,
    /// No advertisement is available: nothing shows and no callback comes.
    None,
};

/// "watched", "skipped" or "none"; nothing for any other text.
std::optional<AdMode> adModeNamed(std::string_view name);

/// The built-in advertising package: it simulates the advertisements a network would serve.
/// In the overlay mode an interstitial counts down and then waits for its close button, and a
/// rewarded video counts down and reports watched at the end, or not watched when skipped;
/// requests made while one shows wait their turn. The other modes answer at once, for runs
/// without a window. Either way a result reaches its callback on the main loop, in deliver().
/// Interstitials are capped as a network caps them: after one shows, requests within the
/// settings' interval of real time are refused.
class SimulatedAdvertising final : public Advertising {
public:
    /// Real seconds an interstitial counts down before it can be closed.
    static constexpr float interstitialSeconds = 3.0f;
    /// Real seconds a rewarded video plays.
    static constexpr float videoSeconds = 5.0f;

    /// `clock` (the world's time, which must outlive the package) runs the countdowns and the cap.
    SimulatedAdvertising(const Time& clock, AdMode mode, const AdSettings& settings = {});

    void initialize() override;
    bool showInterstitial() override;
    void showRewardedVideo(std::function<void(bool watched)> completed) override;
    void deliver() override;
    const AdScreen* screen() const override;
    void pressButton() override;

    AdMode mode() const { return adMode; }

private:
    struct Showing {
        AdScreen screen;
        AdResults::Ticket ticket = 0;
    };

    void finishFront(bool watched);
    bool interstitialWaiting() const;

    const Time& clock;
    AdMode adMode;
    AdResults results;
    std::deque<Showing> queue;
    InterstitialCap cap;
    bool initialized = false;
};

} // namespace hari

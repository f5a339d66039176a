/*
 * Answers requests for advertisements without a network. In the overlay mode a request joins a
 * queue whose front is the one on screen; deliver() counts that front down, and a video that ends
 * or is skipped reports to the shared AdResults. The other modes settle a video request at once.
 * Callbacks still wait for deliver(), so it has to be called each frame.
 */
#include "engine/ads/SimulatedAdvertising.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace hari {

std::optional<AdMode> adModeNamed(std::string_view name) {
    if (name == "watched")
        return AdMode::Watched;
    if (name == "skipped")
        return AdMode::Skipped;
    if (name == "none")
        return AdMode::None;
    return std::nullopt;
}

SimulatedAdvertising::SimulatedAdvertising(const Time& clock, AdMode mode, const AdSettings& settings)
    : clock(clock), adMode(mode), cap(settings.interstitialInterval) {}

void SimulatedAdvertising::initialize() {
    if (initialized)
        return;
    initialized = true;
    log::info("Ads: the simulated advertising package is ready");
}

bool SimulatedAdvertising::showInterstitial() {
    if (adMode == AdMode::None) {
        log::info("Ads: no interstitial to show");
        return false;
    }
    // Two calls in one step (a save, then a scene change) make one advertisement, not two.
    if (adMode == AdMode::Overlay && interstitialWaiting())
        return true;
    const double now = clock.unscaledTime;
    if (!cap.allows(now)) {
        log::info("Ads: interstitial not shown, the last one was {:.0f} s ago (at most one every {} s)",
                  cap.sinceLast(now), cap.intervalSeconds());
        return false;
    }
    // The interval runs from the request, even when the interstitial is queued behind a video and
    // appears later.
    cap.shown(now);
    if (adMode == AdMode::Overlay)
        queue.push_back({{AdScreen::Kind::Interstitial, interstitialSeconds}, 0});
    else
        log::info("Ads: interstitial shown");
    return true;
}

void SimulatedAdvertising::showRewardedVideo(std::function<void(bool watched)> completed) {
    // Opened before the mode is looked at, so each branch has a ticket to queue, report or drop; a
    // dropped one releases its callback uncalled.
    const AdResults::Ticket ticket = results.open(std::move(completed));
    switch (adMode) {
    case AdMode::Overlay: queue.push_back({{AdScreen::Kind::RewardedVideo, videoSeconds}, ticket}); break;
    case AdMode::Watched:
        log::info("Ads: rewarded video watched to the end");
        results.report(ticket, true);
        break;
    case AdMode::Skipped:
        log::info("Ads: rewarded video skipped");
        results.report(ticket, false);
        break;
    case AdMode::None:
        log::info("Ads: no rewarded video to show");
        results.drop(ticket);
        break;
    }
}

void SimulatedAdvertising::deliver() {
    // Time passes for the front alone; those behind it keep their full countdown until they reach
    // the screen.
    if (!queue.empty()) {
        AdScreen& front = queue.front().screen;
        front.secondsLeft = std::max(0.0f, front.secondsLeft - clock.unscaledDeltaTime);
        if (front.kind == AdScreen::Kind::RewardedVideo && front.secondsLeft <= 0.0f)
            finishFront(true);
    }
    // Comes after the countdown, so a video that ends in this frame calls back in this frame.
    results.deliver();
}

const AdScreen* SimulatedAdvertising::screen() const { return queue.empty() ? nullptr : &queue.front().screen; }

void SimulatedAdvertising::pressButton() {
    if (queue.empty() || !queue.front().screen.buttonReady())
        return;
    finishFront(false);
}

bool SimulatedAdvertising::interstitialWaiting() const {
    return std::any_of(queue.begin(), queue.end(),
                       [](const Showing& s) { return s.screen.kind == AdScreen::Kind::Interstitial; });
}

void SimulatedAdvertising::finishFront(bool watched) {
    // A copy, because pop_front() destroys the element that is still needed for the report.
    const Showing done = queue.front();
    queue.pop_front();
    if (done.screen.kind == AdScreen::Kind::RewardedVideo)
        results.report(done.ticket, watched);
}

} // namespace hari

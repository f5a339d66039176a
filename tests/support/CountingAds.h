#pragma once

#include "engine/ads/Advertising.h"

#include <functional>
#include <memory>

namespace hari::test {

/// How often each advertisement was asked for.
struct AdRequests {
    int initialized = 0;
    int interstitials = 0;
    int rewardedVideos = 0;
};

/// An advertising package that shows nothing and counts the requests into `requests`.
class CountingAds final : public Advertising {
public:
    explicit CountingAds(std::shared_ptr<AdRequests> requests) : requests(std::move(requests)) {}
    void initialize() override { ++requests->initialized; }
    bool showInterstitial() override {
        ++requests->interstitials;
        return true;
    }
    void showRewardedVideo(std::function<void(bool)>) override { ++requests->rewardedVideos; }

private:
    std::shared_ptr<AdRequests> requests;
};

} // namespace hari::test

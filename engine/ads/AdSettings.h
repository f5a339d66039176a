#pragma once

#include <filesystem>

namespace hari {

/// How the advertising package paces what it shows, from assets/ads.json.
struct AdSettings {
    /// Real seconds that must pass after an interstitial before another one shows.
    static constexpr float defaultInterstitialInterval = 90.0f;

    float interstitialInterval = defaultInterstitialInterval;

    /// Reads `file` (`{"interstitialInterval": seconds}`). A missing file keeps the defaults; a
    /// bad value is logged with the file and key and keeps its default. False on any error.
    bool load(const std::filesystem::path& file);
};

} // namespace hari

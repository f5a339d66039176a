#pragma once

#include <optional>

namespace hari {

/// The frequency cap ad networks put on interstitials: once one shows, no other shows until an
/// interval of real time has passed.
class InterstitialCap {
public:
    /// `intervalSeconds` of real time between two interstitials; 0 lifts the cap.
    explicit InterstitialCap(float intervalSeconds) : interval(intervalSeconds) {}

    /// True when one may show at real time `now`.
    bool allows(double now) const { return !last || now - *last >= interval; }
    /// Real seconds since the last one showed; 0 when none did.
    double sinceLast(double now) const { return last ? now - *last : 0.0; }
    /// One showed at real time `now`.
    void shown(double now) { last = now; }
    float intervalSeconds() const { return interval; }

private:
    float interval;
    std::optional<double> last;
};

} // namespace hari

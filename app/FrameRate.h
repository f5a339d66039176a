#pragma once

#include <optional>

namespace hari {
class PreferenceStore;
}

namespace hari::app {

/// The store key of the player's choice of frames a second (an int, 30 or 60).
inline constexpr const char* targetFrameRateKey = "targetFrameRate";

/// The frames a second a window keeps to: `fps` when the command line gave it, else the
/// stored choice. Only 30 and 60 are offered; a stored value of 30 or less asks for 30 and
/// any other for 60, so a phone never runs faster than its player chose.
int targetFrameRate(std::optional<int> fps, const PreferenceStore& prefs);

} // namespace hari::app

#include "engine/ads/AdScreen.h"

#include <algorithm>

namespace hari {

ScreenRect AdScreen::buttonRect(int width, int height) {
    // Sized to the shorter side, so it stays a comfortable target on a phone held either way.
    const float unit = static_cast<float>(std::min(width, height)) / 720.0f;
    const float w = 180.0f * unit, h = 64.0f * unit, margin = 32.0f * unit;
    return {static_cast<float>(width) - w - margin, margin, w, h};
}

} // namespace hari

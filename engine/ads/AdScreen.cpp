#include "engine/ads/AdScreen.h"

#include <algorithm>

namespace hari {

ScreenRect AdScreen::buttonRect(int width, int height) {
    return buttonRect(ScreenRect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
}

ScreenRect AdScreen::buttonRect(const ScreenRect& area) {
    // Sized to the shorter side, so it stays a comfortable target on a phone held either way.
    const float unit = std::min(area.width, area.height) / 720.0f;
    const float w = 180.0f * unit, h = 64.0f * unit, margin = 32.0f * unit;
    return {area.x + area.width - w - margin, area.y + margin, w, h};
}

} // namespace hari

#pragma once

namespace hari {

/// A rectangle in screen pixels, measured from the top-left corner with y growing downward.
struct ScreenRect {
    /// Left edge.
    float x = 0.0f;
    /// Top edge.
    float y = 0.0f;
    /// Width in pixels.
    float width = 0.0f;
    /// Height in pixels.
    float height = 0.0f;

    bool operator==(const ScreenRect&) const = default;
};

} // namespace hari

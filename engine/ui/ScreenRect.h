#pragma once

namespace hari {

/// A rectangle in screen pixels, measured from the top-left corner with y growing downward.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const ScreenRect&) const = default;
};

} // namespace hari

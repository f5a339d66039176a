#pragma once

#include "engine/core/ScreenRect.h"

#include <optional>
#include <string_view>

namespace hari {

/// How far in from each edge of the screen, in pixels, the interface keeps its widgets: the
/// strips a notch, a camera cut-out, rounded corners or the system's bars may cover.
struct SafeArea {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool operator==(const SafeArea&) const = default;

    /// The part of a `width` by `height` screen left inside the insets; insets that together
    /// leave nothing give an empty rectangle at the middle rather than a negative one.
    ScreenRect inside(int width, int height) const;
    /// Reads "L,T,R,B" (four numbers of 0 or more); nothing when the text is not that.
    static std::optional<SafeArea> parse(std::string_view text);
};

} // namespace hari

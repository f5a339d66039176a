#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

namespace hari {

class LoadContext;

/// Where a widget sits inside its parent widget (or the screen): its centre is the anchor
/// point of the parent's rectangle moved by anchoredPosition, and it is size pixels large.
/// Anchor and anchoredPosition have y upward: anchor (0, 0) is the parent's lower-left corner,
/// (1, 1) its upper-right one.
struct RectLayout {
    /// Point of the parent's rectangle the widget hangs from, each coordinate 0..1.
    math::Vec2 anchor{0.5f, 0.5f};
    /// Offset in layout pixels of the widget's centre from the anchor point.
    math::Vec2 anchoredPosition{0.0f, 0.0f};
    /// Width and height in layout pixels.
    math::Vec2 size{100.0f, 100.0f};

    bool operator==(const RectLayout&) const = default;
};

/// The object keys of scene files that set a RectLayout.
inline constexpr std::array<const char*, 3> rectLayoutKeys{"anchor", "anchoredPosition", "size"};

/// Reads one of rectLayoutKeys into `rect`; returns an error text, empty on success. The anchor
/// is a 2-vector of 0..1 or a preset named like a text alignment ("UpperLeft", "MiddleCenter",
/// "LowerRight", ...); the size is two numbers of 0 or more.
std::string readRectField(std::string_view key, const nlohmann::json& value, RectLayout& rect, LoadContext& context);

/// The layout as the state dump shows it.
nlohmann::json toJson(const RectLayout& rect);

} // namespace hari

/*
 * Turns edge insets into the rectangle left for widgets, and reads such insets from text, giving
 * nothing rather than a partly filled result when parsing stops early.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace hari {

ScreenRect SafeArea::inside(int width, int height) const {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const float x = std::min(left, w / 2.0f), y = std::min(top, h / 2.0f);
    return {x, y, std::max(w - left - right, 0.0f), std::max(h - top - bottom, 0.0f)};
}

std::optional<SafeArea> SafeArea::parse(std::string_view text) {
    std::array<float, 4> edges{};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // Testing for the end first keeps the comma check from reading past the text.
        if (i > 0 && (at == end || *at++ != ','))
            return std::nullopt;
        const auto [next, error] = std::from_chars(at, end, edges[i]);
        if (error != std::errc() || edges[i] < 0.0f || edges[i] > 100000.0f)
            return std::nullopt;
        at = next;
    }
    // Parsing a number stops at the first character that cannot belong to it, so "1,2,3,4px" fails
    // here.
    if (at != end)
        return std::nullopt;
    return SafeArea{edges[0], edges[1], edges[2], edges[3]};
}

} // namespace hari

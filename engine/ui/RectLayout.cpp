/*
 * Reads the layout keys of a scene object into a RectLayout and writes a RectLayout back as JSON.
 * readRectField picks the reader for a key; the anchor and size readers parse into a local and
 * assign only once the value has passed, so a rejected anchor or size leaves the layout as it was.
 */
#include "engine/ui/RectLayout.h"

#include "engine/ui/TextAlignment.h"

#include <cassert>

namespace hari {

namespace {

// The presets follow the alignment grid: the column gives x, the row gives y (upper is 1).
math::Vec2 presetAnchor(TextAlignment preset) {
    // The presets run row by row through a 3 by 3 grid, top row first.
    const auto index = static_cast<int>(preset);
    // MiddleRight, for example, is index 5: column 2 and row 1, which gives the anchor (1, 0.5).
    // Rows count downward while anchors have y upward, so y is subtracted from 1.
    const int column = index % 3;
    const int row = index / 3;
    return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

std::string readAnchor(const nlohmann::json& value, math::Vec2& out, LoadContext& context) {
    if (value.is_string()) {
        TextAlignment preset{};
        std::string error = FieldCodec<TextAlignment>::read(value, preset, context);
        if (error.empty())
            out = presetAnchor(preset);
        return error;
    }
    // Whatever is not a string must be a number pair; both ends of 0..1 are allowed, so a widget
    // can hang from an edge.
    math::Vec2 anchor;
    std::string error = FieldCodec<math::Vec2>::read(value, anchor, context);
    if (!error.empty())
        return error + " or a preset name";
    if (anchor.x < 0.0f || anchor.x > 1.0f || anchor.y < 0.0f || anchor.y > 1.0f)
        return "anchor coordinates must lie within 0..1";
    out = anchor;
    return {};
}

std::string readSize(const nlohmann::json& value, math::Vec2& out, LoadContext& context) {
    math::Vec2 size;
    std::string error = FieldCodec<math::Vec2>::read(value, size, context);
    if (error.empty() && (size.x < 0.0f || size.y < 0.0f))
        return "a size cannot be negative";
    if (error.empty())
        out = size;
    return error;
}

nlohmann::json pair(const math::Vec2& v) { return nlohmann::json::array({v.x, v.y}); }

} // namespace

std::string readRectField(std::string_view key, const nlohmann::json& value, RectLayout& rect, LoadContext& context) {
    if (key == "anchor")
        return readAnchor(value, rect.anchor, context);
    if (key == "anchoredPosition")
        return FieldCodec<math::Vec2>::read(value, rect.anchoredPosition, context);
    // The caller passes only rectLayoutKeys, so the key left over here is the size.
    assert(key == "size" && "readRectField takes one of rectLayoutKeys");
    return readSize(value, rect.size, context);
}

nlohmann::json toJson(const RectLayout& rect) {
    return {
        {"anchor", pair(rect.anchor)}, {"anchoredPosition", pair(rect.anchoredPosition)}, {"size", pair(rect.size)}};
}

} // namespace hari

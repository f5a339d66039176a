/*
 * Builds the JSON form of one drawn item, with its rectangle as an array of x, y, width and
 * height.
 */
#include "engine/ui/GuiItem.h"

namespace hari {

nlohmann::json toJson(const GuiItem& item) {
    const ScreenRect& r = item.rect;
    return {{"kind", FieldCodec<GuiItem::Kind>::write(item.kind)},
            {"rect", nlohmann::json::array({r.x, r.y, r.width, r.height})},
            {"text", item.text},
            {"style", FieldCodec<GuiStyle>::write(item.style)}};
}

} // namespace hari

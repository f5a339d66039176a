/*
 * Turns one drawn item into the JSON object of the state dump: a fixed set of keys, plus one that
 * depends on the kind.
 */
#include "engine/ui/DrawnItem.h"

namespace hari {

nlohmann::json toJson(const DrawnItem& item) {
    const ScreenRect& r = item.visible;
    nlohmann::json out = {{"kind", FieldCodec<DrawnItem::Kind>::write(item.kind)},
                          {"id", item.id},
                          {"name", item.name},
                          {"text", item.text},
                          {"rect", nlohmann::json::array({r.x, r.y, r.width, r.height})},
                          {"opacity", item.opacity},
                          {"takesInput", item.takesInput}};
    if (item.kind == DrawnItem::Kind::Button)
        out["selected"] = item.selected;
    // The same flag means focus on a button and typing in a text field, hence the different key.
    if (item.kind == DrawnItem::Kind::TextField)
        out["editing"] = item.selected;
    return out;
}

} // namespace hari

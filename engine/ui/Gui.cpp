/*
 * Collects the labels and boxes of a frame as items in call order; a label at a point is stored as
 * a rectangle of zero size.
 */
#include "engine/ui/Gui.h"

namespace hari {

// Destroys the items, so references into items() must not be kept across this call.
void Gui::beginFrame() { drawn.clear(); }

void Gui::label(const ScreenRect& rect, std::string text, const GuiStyle& style) {
    drawn.push_back({GuiItem::Kind::Label, rect, std::move(text), style});
}

void Gui::label(math::Vec2 position, std::string text, const GuiStyle& style) {
    label(ScreenRect{position.x, position.y, 0.0f, 0.0f}, std::move(text), style);
}

void Gui::box(const ScreenRect& rect, std::string text, const GuiStyle& style) {
    drawn.push_back({GuiItem::Kind::Box, rect, std::move(text), style});
}

} // namespace hari

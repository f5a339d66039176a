/*
 * Sorts the live widgets for drawing and finds which one a pointer hits. Both use one order, so
 * pointerTargetAt needs the list as widgetsInDrawOrder returns it.
 */
#include "engine/ui/WidgetOrder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace hari {

namespace {

// Right and bottom edges are excluded, so widgets that touch share no point.
bool inside(const ScreenRect& r, math::Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

bool stopsPointer(const Widget& w) {
    // An image that blocks pointers is returned as the target itself and hides the widgets beneath
    // it; callers use takesPointer to tell it from a widget that reacts.
    if (const auto* image = dynamic_cast<const Image*>(&w))
        return image->blocksPointers;
    return takesPointer(w);
}

} // namespace

int canvasOrder(const Widget& widget) {
    const Canvas* canvas = widget.gameObject().getComponentInParent<Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

std::vector<Widget*> widgetsInDrawOrder(const ObjectHost& world) {
    std::vector<Widget*> shown = world.liveWidgets();
    auto order = [](const Widget* w) { return canvasOrder(*w); };
    // The sort must be stable: widgets of equal canvas order keep the sequence liveWidgets gave
    // them.
    std::stable_sort(shown.begin(), shown.end(), [&](const Widget* a, const Widget* b) { return order(a) < order(b); });
    return shown;
}

bool takesPointer(const Widget& w) {
    return dynamic_cast<const Button*>(&w) || dynamic_cast<const TouchButton*>(&w) ||
           dynamic_cast<const TouchJoystick*>(&w);
}

Widget* pointerTargetAt(const std::vector<Widget*>& widgets, math::Vec2 position) {
    for (auto w = widgets.rbegin(); w != widgets.rend(); ++w)
        if (stopsPointer(**w) && inside((*w)->screenRect(), position))
            return *w;
    return nullptr;
}

} // namespace hari

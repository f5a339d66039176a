/*
 * Gathers the active, enabled widgets and sorts them by the order of the canvas above them.
 */
#include "engine/ui/WidgetOrder.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace hari {

std::vector<Widget*> widgetsInDrawOrder(const World& world) {
    std::vector<Widget*> shown;
    for (Widget* widget : world.findObjectsOfType<Widget>())
        if (widget->isActiveAndEnabled())
            shown.push_back(widget);
    auto order = [](const Widget* w) {
        const Canvas* canvas = w->gameObject().getComponentInParent<Canvas>();
        return canvas ? canvas->sortingOrder : 0;
    };
    // The sort must be stable: widgets with equal orders keep the sequence in which the world
    // listed them, which decides which one draws on top.
    std::stable_sort(shown.begin(), shown.end(), [&](const Widget* a, const Widget* b) { return order(a) < order(b); });
    return shown;
}

} // namespace hari

/*
 * Works out a widget's screen rectangle from the layouts of its object and of the ancestors that
 * carry widgets. The recursion climbs to the outermost widget, placed in the safe area, and each
 * rectangle is computed inside the one above it.
 */
#include "engine/ui/Widget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectTransform.h"

namespace hari {

namespace {

ScreenRect place(const GameObject& object, const ScreenRect& screen, float scale);

ScreenRect containerOf(const GameObject& object, const ScreenRect& screen, float scale) {
    // Ancestors without a widget are skipped, so their layout does not shift what lies below them.
    for (const GameObject* above = object.parent(); above; above = above->parent())
        if (above->getComponent<Widget>())
            return place(*above, screen, scale);
    return screen;
}

// Anchored positions have y upward while screen rectangles have it downward.
ScreenRect place(const GameObject& object, const ScreenRect& screen, float scale) {
    const ScreenRect box = containerOf(object, screen, scale);
    const RectLayout& r = layoutOf(object);
    const float width = r.size.x * scale;
    const float height = r.size.y * scale;
    const float centreX = box.x + r.anchor.x * box.width + r.anchoredPosition.x * scale;
    // The anchor is a fraction of a box already in screen pixels, so only the offset is scaled.
    // With box.y 0, height 600, anchor.y 1, offset -50 and scale 1, the centre lies at 50, below
    // the top edge.
    const float centreY = box.y + (1.0f - r.anchor.y) * box.height - r.anchoredPosition.y * scale;
    return {centreX - width / 2.0f, centreY - height / 2.0f, width, height};
}

} // namespace

RectLayout& Widget::rect() const { return rectOf(gameObject()); }

ScreenRect Widget::screenRect() const {
    const Gui& gui = services().gui;
    // Widgets hang from the safe part of the screen, so none sits under a notch.
    const ScreenRect screen = gui.safeRect();
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFor(screen) : 1.0f;
    return place(gameObject(), screen, scale);
}

} // namespace hari

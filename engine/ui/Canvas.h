#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ScreenRect.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari {

/// The root of a set of widgets: they are laid out in its reference resolution and scaled to
/// the screen, and canvases with a higher sorting order draw above the others.
class Canvas final : public Component {
public:
    /// Draw order among canvases; higher draws later, on top.
    int sortingOrder = 0;
    /// The screen size the widgets under this canvas were laid out for.
    math::Vec2 referenceResolution{800.0f, 600.0f};

    /// Factor from layout pixels to screen pixels: the reference area fitted inside the screen.
    float scaleFor(int screenWidth, int screenHeight) const;
    /// The same for the rectangle the widgets are laid out in.
    float scaleFor(const ScreenRect& area) const;

    static void describe(TypeBuilder<Canvas>& t) {
        t.field("sortingOrder", &Canvas::sortingOrder)
            .field("referenceResolution", &Canvas::referenceResolution)
            .check("referenceResolution", [](const Canvas& c) {
                return c.referenceResolution.x > 0.0f && c.referenceResolution.y > 0.0f ? std::string()
                                                                                        : "must be above 0 both ways";
            });
    }
};

} // namespace hari

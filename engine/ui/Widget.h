#pragma once

#include "engine/core/Component.h"
#include "engine/core/ScreenRect.h"
#include "engine/ui/RectLayout.h"

namespace hari {

/// Base of the canvas widgets. A widget is placed by its object's RectLayout, inside the
/// rectangle of the nearest ancestor that carries a widget, or inside the screen.
class Widget : public Component {
public:
    /// The layout of this widget's object.
    RectLayout& rect() const;
    /// Where the widget lies on the screen now, scaled by its canvas's reference resolution.
    ScreenRect screenRect() const;
};

} // namespace hari

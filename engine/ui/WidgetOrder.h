#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace hari {

class ObjectHost;
class Widget;

/// The sorting order of the canvas `widget` lies under; 0 under none.
int canvasOrder(const Widget& widget);

/// The widgets the screen shows, in drawing order: canvases by sorting order (widgets under
/// no canvas count as order 0), and within one order the scene order. Widgets later in the
/// list draw on top and are the first a pointer reaches.
std::vector<Widget*> widgetsInDrawOrder(const ObjectHost& world);

/// True for the widgets a pointer works: buttons, touch buttons and sticks.
bool takesPointer(const Widget& widget);

/// The topmost widget of `widgets` (in drawing order) that takes the pointer at `position`,
/// in screen pixels from the top-left corner, or an image that blocks pointers above it
/// there; null when none does.
Widget* pointerTargetAt(const std::vector<Widget*>& widgets, math::Vec2 position);

} // namespace hari

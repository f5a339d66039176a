#pragma once

#include <vector>

namespace hari {

class World;
class Widget;

/// The widgets the screen shows, in drawing order: canvases by sorting order (widgets under
/// no canvas count as order 0), and within one order the scene order. Widgets later in the
/// list draw on top and are the first a pointer reaches.
std::vector<Widget*> widgetsInDrawOrder(const World& world);

} // namespace hari

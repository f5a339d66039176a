#pragma once

#include "engine/ui/DrawnItem.h"

#include <string_view>
#include <vector>

namespace hari {

class ObjectHost;

/// What the last frame put on the screen, in drawing order: the canvas widgets as their
/// canvases, layouts, colours and fill leave them, then the immediate-mode labels and boxes of
/// onGui, then the advertisement on top. What lies wholly off the screen, is fully transparent
/// or has nothing to show is left out. The world builds it once a frame after onGui, headless
/// too; the window draws from it and the state dump writes it, so both show the same.
class DrawnList {
public:
    /// Replaces the list with what `world` shows now on its interface's screen size.
    void build(ObjectHost& world);
    /// Everything drawn, back to front.
    const std::vector<DrawnItem>& items() const { return drawn; }
    /// The first item drawn from the object with id `id`, or null.
    const DrawnItem* find(std::string_view id) const;

private:
    std::vector<DrawnItem> drawn;
};

} // namespace hari

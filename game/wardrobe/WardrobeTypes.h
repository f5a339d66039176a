#pragma once

namespace hari::wardrobe {

/// Registers the wardrobe components: outfit selectors, reward draw, ads hooks, eye blink.
void registerWardrobeTypes();

} // namespace hari::wardrobe

#pragma once

namespace hari::atmosphere {

/// Registers the atmosphere components: game clocks, sky, light and fog from the stored time
/// of day, floor lights and the flickering light.
void registerAtmosphereTypes();

} // namespace hari::atmosphere

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::atmosphere {

/// Sets the scene's fog colour from the stored time of day when the scene starts.
class FogColorChanger final : public Component {
public:
    /// Fog colour for the morning and midday (0 and 1).
    math::Color dayFogColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Fog colour for the late afternoon (2).
    math::Color nightFogColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Fog colour for the night (3).
    math::Color blackColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Key of the time of day.
    std::string prefs = "Time";

    /// Applies the fog colour of the stored time of day; any other value keeps the scene's.
    void onStart() override;

    static void describe(TypeBuilder<FogColorChanger>& t) {
        t.field("dayFogColor", &FogColorChanger::dayFogColor)
            .field("nightFogColor", &FogColorChanger::nightFogColor)
            .field("blackColor", &FogColorChanger::blackColor)
            .field("prefs", &FogColorChanger::prefs);
    }
};

} // namespace hari::atmosphere

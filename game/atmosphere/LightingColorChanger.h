#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::atmosphere {

/// Sets the scene's ambient light from the stored time of day when the scene starts.
class LightingColorChanger final : public Component {
public:
    /// Ambient light for the morning and midday (0 and 1).
    math::Color dayLightColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Ambient light for the late afternoon (2).
    math::Color duskLightColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Ambient light for the night (3).
    math::Color nightLightColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Key of the time of day.
    std::string prefs = "Time";

    /// Applies the light of the stored time of day; any other value keeps the scene's light.
    void onStart() override;

    static void describe(TypeBuilder<LightingColorChanger>& t) {
        t.field("dayLightColor", &LightingColorChanger::dayLightColor)
            .field("duskLightColor", &LightingColorChanger::duskLightColor)
            .field("nightLightColor", &LightingColorChanger::nightLightColor)
            .field("prefs", &LightingColorChanger::prefs);
    }
};

} // namespace hari::atmosphere

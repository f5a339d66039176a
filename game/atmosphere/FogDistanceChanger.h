#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::atmosphere {

/// Sets where the scene's linear fog ends from the stored quality level when the scene starts.
class FogDistanceChanger final : public Component {
public:
    /// Key holding the quality level.
    std::string quality = "QualityLevel";

    /// With linear fog, level 0 ends it at 39, 1 at 19, 4 at 55; other levels and fog modes keep it.
    void onStart() override;

    static void describe(TypeBuilder<FogDistanceChanger>& t) { t.field("quality", &FogDistanceChanger::quality); }
};

} // namespace hari::atmosphere

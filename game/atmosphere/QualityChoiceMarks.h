#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::atmosphere {

/// Shows which of the three graphics buttons holds the stored choice: each mark is on exactly
/// while the key names its setting, so a press shows at once and a fresh install reads as the
/// medium setting it gets.
class QualityChoiceMarks final : public Component {
public:
    /// Shown while the low setting is stored.
    Ref<GameObject> lowMark;
    /// Shown while the medium setting is stored (also when nothing is).
    Ref<GameObject> mediumMark;
    /// Shown while the high setting is stored.
    Ref<GameObject> highMark;
    /// Key holding the choice.
    std::string prefs = "QualityLevel";

    /// Marks the stored choice.
    void onStart() override;
    /// Follows the key, which the buttons change.
    void onUpdate() override;

    static void describe(TypeBuilder<QualityChoiceMarks>& t) {
        t.field("lowMark", &QualityChoiceMarks::lowMark)
            .field("mediumMark", &QualityChoiceMarks::mediumMark)
            .field("highMark", &QualityChoiceMarks::highMark)
            .field("prefs", &QualityChoiceMarks::prefs);
    }

private:
    void mark();
};

} // namespace hari::atmosphere

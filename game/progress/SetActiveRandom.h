#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::progress {

/// Shows one of three objects at random and hides the other two, when it starts and on
/// Randomplace: `muncul` 31, `muncul2` 30 and `muncul3` 39 times in 100. The scene must set
/// all three.
class SetActiveRandom final : public Component {
public:
    /// Shown for draws 0 to 30.
    Ref<GameObject> muncul;
    /// Shown for draws 31 to 60.
    Ref<GameObject> muncul2;
    /// Shown for draws 61 to 99.
    Ref<GameObject> muncul3;
    /// Unused; kept for scenes that set it.
    int dropPercentMax = 100;
    /// Unused; kept for scenes that set it.
    int dropRateMin = 0;
    /// Unused; kept for scenes that set it.
    int dropRateMax = 0;

    /// Draws and switches.
    void onStart() override;
    /// Draws again and switches.
    void Randomplace();

    /// Index of the object shown for a draw from 0 to 99: 0 for `muncul`, 1 for `muncul2`,
    /// 2 for `muncul3`.
    static int placeOf(int draw);

    static void describe(TypeBuilder<SetActiveRandom>& t) {
        t.field("muncul", &SetActiveRandom::muncul)
            .field("muncul2", &SetActiveRandom::muncul2)
            .field("muncul3", &SetActiveRandom::muncul3)
            .field("dropPercentMax", &SetActiveRandom::dropPercentMax)
            .field("dropRateMin", &SetActiveRandom::dropRateMin)
            .field("dropRateMax", &SetActiveRandom::dropRateMax)
            .operation("Randomplace", &SetActiveRandom::Randomplace);
    }
};

} // namespace hari::progress

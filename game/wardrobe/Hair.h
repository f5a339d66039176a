#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/wardrobe/Slots.h"

#include <array>
#include <string>

namespace hari::wardrobe {

/// Shows one of four hair styles from "Hair"; the value 4 hides all four.
class Hair final : public Component {
public:
    /// Hair slots 0 to 3.
    Ref<GameObject> rambut, rambut1, rambut2, rambut3;
    /// Key of the hair style.
    std::string prefs = "Hair";

    /// Applies the key.
    void onStart() override;

    /// Wear hair style N and store N; SetHair4 takes all four off and stores 4.
    void SetHair0() { wear(0); }
    void SetHair1() { wear(1); }
    void SetHair2() { wear(2); }
    void SetHair3() { wear(3); }
    void SetHair4() { wear(4); }

    static void describe(TypeBuilder<Hair>& t) {
        t.field("rambut", &Hair::rambut)
            .field("rambut1", &Hair::rambut1)
            .field("rambut2", &Hair::rambut2)
            .field("rambut3", &Hair::rambut3)
            .field("prefs", &Hair::prefs)
            .operation("SetHair0", &Hair::SetHair0)
            .operation("SetHair1", &Hair::SetHair1)
            .operation("SetHair2", &Hair::SetHair2)
            .operation("SetHair3", &Hair::SetHair3)
            .operation("SetHair4", &Hair::SetHair4);
    }

private:
    std::array<Slot, 4> slots() const;
    void wear(int value);
};

} // namespace hari::wardrobe

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/wardrobe/Slots.h"

#include <string>

namespace hari::wardrobe {

/// Four accessories, each worn or not on its own key (1 worn, 0 not).
class Accessories final : public Component {
public:
    Ref<GameObject> acc1, acc2, acc3, acc4;
    /// Keys of the four accessories, in slot order.
    std::string pref1 = "Acc1";
    std::string pref2 = "Acc2";
    std::string pref3 = "Acc3";
    std::string pref4 = "Acc4";

    /// Applies the four keys.
    void onStart() override;

    /// Put accessory N on or take it off, on its own key.
    void SetAcc1() { toggleSlot(*this, {"acc1", acc1}, pref1); }
    void SetAcc2() { toggleSlot(*this, {"acc2", acc2}, pref2); }
    void SetAcc3() { toggleSlot(*this, {"acc3", acc3}, pref3); }
    void SetAcc4() { toggleSlot(*this, {"acc4", acc4}, pref4); }

    static void describe(TypeBuilder<Accessories>& t) {
        t.field("acc1", &Accessories::acc1)
            .field("acc2", &Accessories::acc2)
            .field("acc3", &Accessories::acc3)
            .field("acc4", &Accessories::acc4)
            .field("pref1", &Accessories::pref1)
            .field("pref2", &Accessories::pref2)
            .field("pref3", &Accessories::pref3)
            .field("pref4", &Accessories::pref4)
            .operation("SetAcc1", &Accessories::SetAcc1)
            .operation("SetAcc2", &Accessories::SetAcc2)
            .operation("SetAcc3", &Accessories::SetAcc3)
            .operation("SetAcc4", &Accessories::SetAcc4);
    }
};

inline void Accessories::onStart() {
    applyOnOff(*this, {"acc1", acc1}, pref1);
    applyOnOff(*this, {"acc2", acc2}, pref2);
    applyOnOff(*this, {"acc3", acc3}, pref3);
    applyOnOff(*this, {"acc4", acc4}, pref4);
}

} // namespace hari::wardrobe

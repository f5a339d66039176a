#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/wardrobe/Slots.h"

#include <string>

namespace hari::wardrobe {

/// One accessory, worn while "Acc" is 1.
class Accs final : public Component {
public:
    Ref<GameObject> acc;
    /// Key of the accessory.
    std::string prefs = "Acc";

    /// Applies the key; values other than 0 and 1 change nothing.
    void onStart() override { applyOnOff(*this, {"acc", acc}, prefs); }
    /// Puts the accessory on or takes it off.
    void SetAcc() { toggleSlot(*this, {"acc", acc}, prefs); }
    /// Takes the accessory off and stores 0.
    void SetAccOff() {
        if (setSlot(*this, {"acc", acc}, false))
            writeKey(*this, prefs, 0);
    }

    static void describe(TypeBuilder<Accs>& t) {
        t.field("acc", &Accs::acc)
            .field("prefs", &Accs::prefs)
            .operation("SetAcc", &Accs::SetAcc)
            .operation("SetAccOff", &Accs::SetAccOff);
    }
};

} // namespace hari::wardrobe

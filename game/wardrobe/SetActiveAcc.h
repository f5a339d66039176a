#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/wardrobe/Slots.h"

#include <string>

namespace hari::wardrobe {

/// A button's half of the accessory toggle: flips "Acc" between 0 and 1 and leaves the
/// accessory itself to the selectors that start next.
class SetActiveAcc final : public Component {
public:
    /// Key flipped.
    std::string prefs = "Acc";

    /// 0 becomes 1 and 1 becomes 0; any other value stays.
    void SetActAcc() {
        const int value = readKey(*this, prefs);
        if (value == 0 || value == 1)
            writeKey(*this, prefs, 1 - value);
    }

    static void describe(TypeBuilder<SetActiveAcc>& t) {
        t.field("prefs", &SetActiveAcc::prefs).operation("SetActAcc", &SetActiveAcc::SetActAcc);
    }
};

} // namespace hari::wardrobe

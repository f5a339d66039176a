#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/wardrobe/Slots.h"

namespace hari::wardrobe {

/// Takes off, in the store, the first three accessories and the second pair of shoes; the
/// objects keep what they show until their selectors start again.
class SetNotActiveAcc final : public Component {
public:
    /// Stores 0 under "Acc1", "Acc2", "Acc3" and "Shoes", in this order.
    void SetNotAcc() {
        for (const char* key : {"Acc1", "Acc2", "Acc3", "Shoes"})
            writeKey(*this, key, 0);
    }

    static void describe(TypeBuilder<SetNotActiveAcc>& t) { t.operation("SetNotAcc", &SetNotActiveAcc::SetNotAcc); }
};

} // namespace hari::wardrobe

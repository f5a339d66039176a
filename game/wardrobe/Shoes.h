#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/wardrobe/Slots.h"

#include <array>
#include <string>

namespace hari::wardrobe {

/// Swaps between two pairs of shoes on "Shoes": 0 wears `shoe`, 1 wears `shoe1`.
class Shoes final : public Component {
public:
    /// Worn while the key is 0.
    Ref<GameObject> shoe;
    /// Worn while the key is 1.
    Ref<GameObject> shoe1;
    /// Key of the shoes.
    std::string prefs = "Shoes";

    /// Applies the key; values other than 0 and 1 change nothing.
    void onStart() override;
    /// Wears the other pair; a value other than 0 and 1 is left alone.
    void SetShoes();
    /// Wears `shoe` and stores 0.
    void SetShoesOff();

    static void describe(TypeBuilder<Shoes>& t) {
        t.field("shoe", &Shoes::shoe)
            .field("shoe1", &Shoes::shoe1)
            .field("prefs", &Shoes::prefs)
            .operation("SetShoes", &Shoes::SetShoes)
            .operation("SetShoesOff", &Shoes::SetShoesOff);
    }

private:
    std::array<Slot, 2> slots() const { return {{{"shoe", shoe}, {"shoe1", shoe1}}}; }
    void wear(int value);
};

} // namespace hari::wardrobe

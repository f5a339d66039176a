/*
 * Declares an outfit selector driven by one stored number. At start the key is read and its outfit
 * shown; later each SetCostume method passes its fixed number to wear, which changes the display
 * and then the key. The setters store only 0 to 7, so the values 8 to 10 that the start accepts
 * must come from elsewhere.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/wardrobe/Slots.h"

#include <array>
#include <string>

namespace hari::wardrobe {

/// Shows one of eight outfits from "Outfit"; the values 8, 9 and 10 hide all eight.
class Costumes final : public Component {
public:
    /// Outfit slots 0 to 7.
    Ref<GameObject> costume, costume1, costume2, costume3, costume4, costume5, costume6, costume7;
    /// Key of the outfit.
    std::string prefs = "Outfit";

    /// Applies the key.
    void onStart() override;

    /// Wear outfit N and store N.
    void SetCostume() { wear(0); }
    void SetCostume1() { wear(1); }
    void SetCostume2() { wear(2); }
    void SetCostume3() { wear(3); }
    void SetCostume4() { wear(4); }
    void SetCostume5() { wear(5); }
    void SetCostume6() { wear(6); }
    void SetCostume7() { wear(7); }

    static void describe(TypeBuilder<Costumes>& t) {
        t.field("costume", &Costumes::costume)
            .field("costume1", &Costumes::costume1)
            .field("costume2", &Costumes::costume2)
            .field("costume3", &Costumes::costume3)
            .field("costume4", &Costumes::costume4)
            .field("costume5", &Costumes::costume5)
            .field("costume6", &Costumes::costume6)
            .field("costume7", &Costumes::costume7)
            .field("prefs", &Costumes::prefs)
            .operation("SetCostume", &Costumes::SetCostume)
            .operation("SetCostume1", &Costumes::SetCostume1)
            .operation("SetCostume2", &Costumes::SetCostume2)
            .operation("SetCostume3", &Costumes::SetCostume3)
            .operation("SetCostume4", &Costumes::SetCostume4)
            .operation("SetCostume5", &Costumes::SetCostume5)
            .operation("SetCostume6", &Costumes::SetCostume6)
            .operation("SetCostume7", &Costumes::SetCostume7);
    }

private:
    // Builds the list anew from the fields on each call; the position in it equals the stored
    // value, so reordering the entries would change what existing saves show.
    std::array<Slot, 8> slots() const;
    // Writes the key only when showOnly succeeds, so a failed change leaves the previously stored
    // outfit in place for the next start.
    void wear(int value);
};

} // namespace hari::wardrobe

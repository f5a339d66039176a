#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/wardrobe/Slots.h"

#include <array>
#include <string>

namespace hari::wardrobe {

/// Dresses the character in one of six outfits, one of four tops and one of four bottoms,
/// each from its own key. Outfits 4 and 5 are worn without top and bottom.
class Costume final : public Component {
public:
    /// Outfit slots 0 to 5.
    Ref<GameObject> costume, costume1, costume2, costume3, costume4, costume5;
    /// Tops; the third value stored shows `top4` and the fourth `top3`.
    Ref<GameObject> top1, top2, top3, top4;
    /// Bottoms, one per stored value 0 to 3.
    Ref<GameObject> bottom1, bottom2, bottom3, bottom4;
    /// Keys of the outfit, the top and the bottom.
    std::string kostum = "Costumes";
    std::string top = "Tops";
    std::string bottom = "Bottoms";

    /// Applies the outfit key, then the top key, then the bottom key.
    void onStart() override;

    /// Wear outfit N (tops and bottoms stay as they are, except that 4 and 5 hide them).
    void SetCostume() { wearOutfit(0); }
    void SetCostume1() { wearOutfit(1); }
    void SetCostume2() { wearOutfit(2); }
    void SetCostume3() { wearOutfit(3); }
    void SetCostume4() { wearOutfit(4); }
    void SetCostume5() { wearOutfit(5); }
    /// Wear top value 0 to 3 (`top1`, `top2`, `top4`, `top3`).
    void SetTop1() { wearTop(0); }
    void SetTop2() { wearTop(1); }
    void SetTop3() { wearTop(2); }
    void SetTop4() { wearTop(3); }
    /// Wear `bottom1` to `bottom4`, stored as 0 to 3.
    void SetBottom1() { wearBottom(0); }
    void SetBottom2() { wearBottom(1); }
    void SetBottom3() { wearBottom(2); }
    void SetBottom4() { wearBottom(3); }

    static void describe(TypeBuilder<Costume>& t);

private:
    std::array<Slot, 6> outfits() const;
    std::array<Slot, 4> tops() const;
    std::array<Slot, 4> bottoms() const;
    /// Hides every top and bottom, for the outfits that cover both; false when one is unset.
    bool hideTopsAndBottoms();
    void wearOutfit(int value);
    void wearTop(int value);
    void wearBottom(int value);
};

inline void Costume::describe(TypeBuilder<Costume>& t) {
    t.field("costume", &Costume::costume)
        .field("costume1", &Costume::costume1)
        .field("costume2", &Costume::costume2)
        .field("costume3", &Costume::costume3)
        .field("costume4", &Costume::costume4)
        .field("costume5", &Costume::costume5)
        .field("top1", &Costume::top1)
        .field("top2", &Costume::top2)
        .field("top3", &Costume::top3)
        .field("top4", &Costume::top4)
        .field("bottom1", &Costume::bottom1)
        .field("bottom2", &Costume::bottom2)
        .field("bottom3", &Costume::bottom3)
        .field("bottom4", &Costume::bottom4)
        .field("kostum", &Costume::kostum)
        .field("top", &Costume::top)
        .field("bottom", &Costume::bottom)
        .operation("SetCostume", &Costume::SetCostume)
        .operation("SetCostume1", &Costume::SetCostume1)
        .operation("SetCostume2", &Costume::SetCostume2)
        .operation("SetCostume3", &Costume::SetCostume3)
        .operation("SetCostume4", &Costume::SetCostume4)
        .operation("SetCostume5", &Costume::SetCostume5)
        .operation("SetTop1", &Costume::SetTop1)
        .operation("SetTop2", &Costume::SetTop2)
        .operation("SetTop3", &Costume::SetTop3)
        .operation("SetTop4", &Costume::SetTop4)
        .operation("SetBottom1", &Costume::SetBottom1)
        .operation("SetBottom2", &Costume::SetBottom2)
        .operation("SetBottom3", &Costume::SetBottom3)
        .operation("SetBottom4", &Costume::SetBottom4);
}

} // namespace hari::wardrobe

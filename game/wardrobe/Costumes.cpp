#include "game/wardrobe/Costumes.h"

namespace hari::wardrobe {

std::array<Slot, 8> Costumes::slots() const {
    return {{{"costume", costume},
             {"costume1", costume1},
             {"costume2", costume2},
             {"costume3", costume3},
             {"costume4", costume4},
             {"costume5", costume5},
             {"costume6", costume6},
             {"costume7", costume7}}};
}

void Costumes::onStart() {
    const int value = readKey(*this, prefs);
    // 8, 9 and 10 stand for outfits this selector does not carry, so it takes everything off.
    if (value >= 0 && value <= 10)
        showOnly(*this, slots(), value);
}

void Costumes::wear(int value) {
    if (showOnly(*this, slots(), value))
        writeKey(*this, prefs, value);
}

} // namespace hari::wardrobe

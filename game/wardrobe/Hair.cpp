/*
 * Switches the hair objects from a stored number at start and on a button press; a press is stored
 * only when every slot is set.
 */
#include "game/wardrobe/Hair.h"

namespace hari::wardrobe {

std::array<Slot, 4> Hair::slots() const {
    return {{{"rambut", rambut}, {"rambut1", rambut1}, {"rambut2", rambut2}, {"rambut3", rambut3}}};
}

void Hair::onStart() {
    const int value = readKey(*this, prefs);
    // 4 lies past the last slot index, 3, so showOnly hides every style.
    if (value >= 0 && value <= 4)
        showOnly(*this, slots(), value);
}

void Hair::wear(int value) {
    if (showOnly(*this, slots(), value))
        writeKey(*this, prefs, value);
}

} // namespace hari::wardrobe

/*
 * Reapplies the outfit key on each call, ignores values outside 0 to 3, and stops asking for error
 * reports after the first failure.
 */
#include "game/wardrobe/CostumeGF.h"

namespace hari::wardrobe {

void CostumeGF::apply() {
    const int value = readKey(*this, prefs);
    if (value < 0 || value > 3)
        return;
    const std::array<Slot, 4> slots{
        {{"costume", costume}, {"costume1", costume1}, {"costume2", costume2}, {"costume3", costume3}}};
    if (!showOnly(*this, slots, value, !faultReported))
        faultReported = true;
}

} // namespace hari::wardrobe

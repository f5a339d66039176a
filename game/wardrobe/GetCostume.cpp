/*
 * Reads the stored outfit number once at start and folds it onto two slots, so 0 picks slot 0
 * while 1 or 3 picks slot 1.
 */
#include "game/wardrobe/GetCostume.h"

#include "game/wardrobe/Slots.h"

#include <array>

namespace hari::wardrobe {

void GetCostume::onStart() {
    const int value = readKey(*this, prefs);
    if (value < 0)
        return;
    const std::array<Slot, 2> slots{{{"outfitsatu", outfitsatu}, {"outfitdua", outfitdua}}};
    showOnly(*this, slots, value == 0 ? 0 : 1);
}

} // namespace hari::wardrobe

/*
 * Keeps the shoe objects and their stored number in step: wear switches the objects first and
 * stores the number only if both slots are set.
 */
#include "game/wardrobe/Shoes.h"

namespace hari::wardrobe {

void Shoes::onStart() {
    const int value = readKey(*this, prefs);
    if (value == 0 || value == 1)
        showOnly(*this, slots(), value);
}

void Shoes::SetShoes() {
    const int value = readKey(*this, prefs);
    // The flip starts from the stored number, not from what is shown: a stored 1 gives wear(0).
    if (value == 0 || value == 1)
        wear(1 - value);
}

void Shoes::SetShoesOff() { wear(0); }

void Shoes::wear(int value) {
    if (showOnly(*this, slots(), value))
        writeKey(*this, prefs, value);
}

} // namespace hari::wardrobe

#include "game/wardrobe/Costume.h"

namespace hari::wardrobe {
namespace {

constexpr int outfitCount = 6;
constexpr int pieceCount = 4;

bool coversTopAndBottom(int outfit) { return outfit == 4 || outfit == 5; }

bool known(int value, int count) { return value >= 0 && value < count; }

// The third and fourth tops sit the other way round in the slot list.
int topSlotFor(int value) {
    // Stored value 2 gives index 3, which is top4, and value 3 gives index 2, top3. The value must
    // already be 0 to 3, as nothing is checked here.
    constexpr std::array<int, pieceCount> slot{0, 1, 3, 2};
    return slot[static_cast<std::size_t>(value)];
}

} // namespace

std::array<Slot, 6> Costume::outfits() const {
    return {{{"costume", costume},
             {"costume1", costume1},
             {"costume2", costume2},
             {"costume3", costume3},
             {"costume4", costume4},
             {"costume5", costume5}}};
}

std::array<Slot, 4> Costume::tops() const { return {{{"top1", top1}, {"top2", top2}, {"top3", top3}, {"top4", top4}}}; }

std::array<Slot, 4> Costume::bottoms() const {
    return {{{"bottom1", bottom1}, {"bottom2", bottom2}, {"bottom3", bottom3}, {"bottom4", bottom4}}};
}

void Costume::onStart() {
    const int outfit = readKey(*this, kostum);
    // An out-of-range value skips this group and leaves its objects as they are; only a failed
    // showOnly stops the whole start.
    if (known(outfit, outfitCount) && !showOnly(*this, outfits(), outfit))
        return;
    const int topValue = readKey(*this, top);
    if (known(topValue, pieceCount) && !showOnly(*this, tops(), topSlotFor(topValue)))
        return;
    const int bottomValue = readKey(*this, bottom);
    if (known(bottomValue, pieceCount) && !showOnly(*this, bottoms(), bottomValue))
        return;
    // This has to come last, because the top and bottom keys have just shown their pieces again:
    // outfit 4 with top value 2 shows top4, then hides it here.
    if (coversTopAndBottom(outfit))
        hideTopsAndBottoms();
}

// Index -1 matches no slot, so all are hidden; the top and bottom keys keep their values.
bool Costume::hideTopsAndBottoms() { return showOnly(*this, tops(), -1) && showOnly(*this, bottoms(), -1); }

void Costume::wearOutfit(int value) {
    if (!showOnly(*this, outfits(), value))
        return;
    if (coversTopAndBottom(value) && !hideTopsAndBottoms())
        return;
    writeKey(*this, kostum, value);
}

void Costume::wearTop(int value) {
    if (showOnly(*this, tops(), topSlotFor(value)))
        writeKey(*this, top, value);
}

void Costume::wearBottom(int value) {
    if (showOnly(*this, bottoms(), value))
        writeKey(*this, bottom, value);
}

} // namespace hari::wardrobe

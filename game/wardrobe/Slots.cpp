/*
 * Switches wardrobe objects on and off and reads and writes the integer keys that remember the
 * choice. Both showOnly and the two-state helpers go through setSlot, so an unset slot is refused
 * in one place.
 */
#include "game/wardrobe/Slots.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::wardrobe {

bool setSlot(const Component& owner, const Slot& slot, bool active, bool report) {
    if (report ? !shared::requireObject(owner, slot.field, slot.object) : !slot.object)
        return false;
    slot.object->setActive(active);
    return true;
}

bool showOnly(const Component& owner, std::span<const Slot> slots, int shown, bool report) {
    // Slots before an unset one have already been switched when this stops; those after it keep
    // their state.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!setSlot(owner, slots[i], static_cast<int>(i) == shown, report))
            return false;
    return true;
}

int readKey(const Component& owner, const std::string& key) { return owner.world().prefs().getInt(key); }

void writeKey(const Component& owner, const std::string& key, int value) { owner.world().prefs().setInt(key, value); }

void toggleSlot(const Component& owner, const Slot& slot, const std::string& key) {
    const int value = readKey(owner, key);
    // The key is written only after the switch succeeded, so an unset slot leaves the stored value
    // as it was.
    if ((value == 0 || value == 1) && setSlot(owner, slot, value == 0))
        writeKey(owner, key, value == 0 ? 1 : 0);
}

void applyOnOff(const Component& owner, const Slot& slot, const std::string& key) {
    const int value = readKey(owner, key);
    if (value == 0 || value == 1)
        setSlot(owner, slot, value == 1);
}

} // namespace hari::wardrobe

/*
 * Gives each object a numbered slot and turns handles back into pointers. Construction reuses the
 * slot freed last or adds one, and destruction frees it for the next object.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace hari {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    // Slot 0 is never handed out, which keeps index 0 free to mean null.
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<std::uint32_t> free;
};

SlotTable& table() {
    static SlotTable instance;
    return instance;
}

} // namespace

Object::Object() {
    SlotTable& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    self = {index, t.slots[index].generation};
}

Object::~Object() {
    SlotTable& t = table();
    Slot& slot = t.slots[self.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // If slot 3 was at generation 1, its next owner gets {3, 2} and the old {3, 1} resolves to
    // null.
    ++slot.generation;
    t.free.push_back(self.index);
}

Object* Object::resolve(Handle handle) {
    const SlotTable& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

} // namespace hari

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <span>
#include <string>
#include <string_view>

namespace hari::wardrobe {

/// One slot of a wardrobe selector: the field that holds it, for error lines, and its object.
struct Slot {
    std::string_view field;
    const Ref<GameObject>& object;
};

/// Shows slot `shown` of `slots` and hides the others, in slot order; a `shown` outside the
/// list hides them all. An unset slot is a fault of the scene: it is logged with `owner` and
/// the field, and the switching stops there (`report` false leaves out the log line). False
/// when it stopped.
bool showOnly(const Component& owner, std::span<const Slot> slots, int shown, bool report = true);
/// Shows or hides one slot; false (logged like showOnly) when it is unset.
bool setSlot(const Component& owner, const Slot& slot, bool active, bool report = true);

/// The stored integer under `key` (0 when absent).
int readKey(const Component& owner, const std::string& key);
/// Stores `value` under `key`.
void writeKey(const Component& owner, const std::string& key, int value);

/// The wardrobe toggle: with 0 stored under `key` the slot is shown and 1 written, with 1 it
/// is hidden and 0 written, and any other value is left alone.
void toggleSlot(const Component& owner, const Slot& slot, const std::string& key);

/// Applies a two-state key: 0 hides the slot, 1 shows it, other values change nothing.
void applyOnOff(const Component& owner, const Slot& slot, const std::string& key);

} // namespace hari::wardrobe

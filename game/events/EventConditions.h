#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <string_view>

namespace hari {
class Component;
}

namespace hari::events {

/// What a condition watcher does to its target object when its condition passes.
enum class EvAction { Spawn, Enable, Disable, Delete, None };

/// True when `value` compared with `operand` holds; `comparison` counts the members of
/// ConditionChecker (≥, >, =, ≤, <, ≠) and any other number fails.
bool compareValues(int value, int comparison, int operand);

/// True for an index of the shared event tables.
bool isTableIndex(int index);

/// Acts on `targetObject` for a passed watcher: spawns a copy at the watcher, enables,
/// disables, deletes it or only messages it; `message` goes out when not empty.
void runEvAction(Component& watcher, EvAction action, const Ref<GameObject>& targetObject, const std::string& message);

} // namespace hari::events

namespace hari {

template <>
struct EnumNames<events::EvAction> {
    static constexpr auto names = std::to_array<std::string_view>({"Spawn", "Enable", "Disable", "Delete", "None"});
};

} // namespace hari

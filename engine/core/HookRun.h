#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace hari {

/// The per-frame hooks that take no argument, each run over a hook list by a pass of its own.
enum class FrameHook { Update, PhysicsStep, AfterUpdate };

/// Runs a hook over the stretch of a hook list that starts at `from` and holds components of
/// one class, stopping at `count`; returns where the stretch ends. A component that does not
/// run hooks now (switched off or not yet started) is passed over.
using HookRun = std::size_t (*)(const std::vector<Component*>& list, std::size_t from, std::size_t count);

/// Hook runs for a class. Scenes hold many components of one class, added one after another
/// (a crowd, a field of pickups), so a pass calls a class's own hook directly along the
/// stretch instead of through the virtual table for each: the call is a known one and the
/// optimiser may inline it. The stretch is found by the class description, which names the
/// exact class a component was made as.
class HookRuns {
public:
    /// The run for T's hook, or none for an abstract class: no component is made as one, so
    /// none stands in a hook list under its description.
    template <typename T, FrameHook H>
    static HookRun of() {
        if constexpr (std::is_abstract_v<T>)
            return nullptr;
        else
            return &runDirect<T, H>;
    }

private:
    // Qualified, so the call is made to T's own hook without the virtual table.
    template <typename T, FrameHook H>
    static void call(T& c) {
        if constexpr (H == FrameHook::Update)
            c.T::onUpdate();
        else if constexpr (H == FrameHook::PhysicsStep)
            c.T::onPhysicsStep();
        else
            c.T::onAfterUpdate();
    }

    // The list is read again for each entry: a hook may add components, and the list may move
    // as it grows.
    template <typename T, FrameHook H>
    static std::size_t runDirect(const std::vector<Component*>& list, std::size_t from, std::size_t count) {
        const TypeInfo* type = list[from]->typeInfo;
        std::size_t i = from;
        do {
            Component* c = list[i];
            if (c->typeInfo != type)
                break;
            if (c->runsHooks)
                call<T, H>(static_cast<T&>(*c));
        } while (++i < count);
        return i;
    }
};

} // namespace hari

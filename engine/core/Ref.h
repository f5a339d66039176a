#pragma once

#include "engine/core/Object.h"

#include <cassert>
#include <concepts>
#include <cstddef>

namespace hari {

/// A reference to another object that reads as empty once that object is destroyed. This is
/// the only way components keep hold of other objects across frames.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle(object ? object->handle() : Handle{}) {}
    Ref(T& object) : handle(object.handle()) {}
    template <typename U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : handle(other.rawHandle()) {}

    /// The object, or null when unset or destroyed.
    T* get() const { return static_cast<T*>(Object::resolve(handle)); }
    /// The object; reaching through an empty reference is a fault of the caller, who tests
    /// it first.
    T* operator->() const { return &**this; }
    /// See operator->.
    T& operator*() const {
        T* object = get();
        assert(object && "reached through an empty Ref");
        return *object;
    }
    explicit operator bool() const { return get() != nullptr; }

    /// Same target; two empty references compare equal whatever they once pointed at.
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    /// The stored handle, live or not.
    Handle rawHandle() const { return handle; }

private:
    Handle handle;
};

} // namespace hari

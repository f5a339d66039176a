#pragma once

#include <cstdint>

namespace hari {

/// Generation-checked id of a live engine object; index 0 is null.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool operator==(const Handle&) const = default;
};

/// Base of everything a Ref can point at. Each live object owns one slot of a process-wide
/// table; destroying it bumps the slot's generation so every handle to it reads as empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// This object's handle, valid while it lives.
    Handle handle() const { return self; }

    /// The live object behind a handle, or null when it was destroyed.
    static Object* resolve(Handle handle);

private:
    Handle self;
};

} // namespace hari

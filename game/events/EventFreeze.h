#pragma once

#include "engine/core/ObjectHost.h"

#include <cassert>

namespace hari::events {

/// The frozen events running in one world: the player controller, the enemies and the camera
/// hold still while any runs. A count, so that of two overlapping events the first to end
/// leaves the player frozen until the second ends too.
class EventFreeze {
public:
    /// The count of `world`, which keeps it for as long as it lives.
    static EventFreeze& of(const ObjectHost& world) { return world.state<EventFreeze>(); }

    /// True while a frozen event runs.
    bool active() const { return holders > 0; }
    /// A frozen event starts.
    void hold() { ++holders; }
    /// A frozen event that held the count ends.
    void release() {
        assert(holders > 0 && "each release follows a hold");
        --holders;
    }

private:
    int holders = 0;
};

} // namespace hari::events

#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace hari {
class World;
}

namespace hari::app {

/// Tells what the headless demo shows: after each scene has started, the objects it shows
/// and the texts on screen.
class DemoNarrator final : public Object {
public:
    DemoNarrator(World& world, std::ostream& out);

    /// Prints the summary of a scene that loaded during the frame just run.
    void afterFrame();

private:
    World& world;
    std::ostream& out;
    std::string loaded;
    std::int64_t loadedAt = 0;
};

} // namespace hari::app

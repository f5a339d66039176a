#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>

namespace hari {
class World;
}

namespace hari::app {

/// Tells what the headless demo shows: after each scene has started, the objects it shows
/// and the texts on screen; and each dialogue line once it is typed out.
class DemoNarrator final : public Object {
public:
    DemoNarrator(World& world, std::ostream& out);

    /// Prints the summary of a scene that loaded during the frame just run, and the dialogue
    /// lines completed in it.
    void afterFrame();

private:
    void tellScene();
    void tellDialogue();

    World& world;
    std::ostream& out;
    std::string loaded;
    std::int64_t loadedAt = 0;
    /// The last line told of each typewriter, by its object's id.
    std::unordered_map<std::string, std::string> told;
};

} // namespace hari::app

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

/// Tells what the headless demo shows: after each scene has started, the objects it shows,
/// the texts on screen and the scene a loading scene loads; each dialogue line once it is typed out; every change of a
/// character's health, and characters that are gone.
class DemoNarrator final : public Object {
public:
    DemoNarrator(World& world, std::ostream& out);

    /// Prints the summary of a scene that loaded during the frame just run, the dialogue lines
    /// completed in it and the health the frame's fighting changed.
    void afterFrame();

private:
    void tellScene();
    void tellDialogue();
    void tellHealth();

    World& world;
    std::ostream& out;
    std::string loaded;
    std::int64_t loadedAt = 0;
    /// The last line told of each typewriter, by its object's id.
    std::unordered_map<std::string, std::string> told;
    /// What was last told of a character.
    struct Fighter {
        std::string name;
        int health = 0;
        bool seen = false;
    };
    /// The characters of the scene, by their objects' ids.
    std::unordered_map<std::string, Fighter> fighters;
};

} // namespace hari::app

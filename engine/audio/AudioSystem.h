#pragma once

namespace hari {

class World;

/// Plays sounds through a backend: the null backend headless (it records what played), SDL
/// audio in a window.
class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

private:
    World& world;
};

} // namespace hari

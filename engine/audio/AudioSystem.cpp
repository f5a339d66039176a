#include "engine/audio/AudioSystem.h"

namespace hari {

AudioSystem::AudioSystem(World& world) : world(world) { (void)this->world; }

AudioSystem::~AudioSystem() = default;

} // namespace hari

#include "game/GameTypes.h"

#include "game/progress/ProgressTypes.h"

namespace hari::game {

void registerGameTypes() { progress::registerProgressTypes(); }

} // namespace hari::game

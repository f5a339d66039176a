#include "game/progress/FriendDeath.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void FriendDeath::onStart() {
    // Compared with 1, not with setTo: a scene that writes another value keeps the friend.
    if (world().prefs().getInt(prefs) == 1)
        shared::setActiveIfSet(fren, false);
}

void FriendDeath::Mati() { world().prefs().setInt(prefs, setTo); }

} // namespace hari::progress

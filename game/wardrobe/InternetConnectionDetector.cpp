/*
 * Polls the network each frame and shows the matching indicator; either object may be unset, and
 * with both unset the network is not asked.
 */
#include "game/wardrobe/InternetConnectionDetector.h"

#include "engine/World.h"

namespace hari::wardrobe {

void InternetConnectionDetector::CheckInternetConnection() {
    if (!adainternet && !takadainternet)
        return;
    const bool online = world().network().isReachable();
    if (takadainternet)
        takadainternet->setActive(!online);
    if (adainternet)
        adainternet->setActive(online);
}

} // namespace hari::wardrobe

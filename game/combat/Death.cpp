/*
 * Destroys the own object, or activates the optional dying object, on call.
 */
#include "game/combat/Death.h"

#include "engine/World.h"

namespace hari::combat {

void Death::Dead() { world().destroy(gameObject()); }

void Death::Dying() {
    if (dying)
        dying->setActive(true);
}

} // namespace hari::combat

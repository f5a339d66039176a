#pragma once

namespace hari {
class GameObject;
}

namespace hari::world {

/// Disarms a one-shot volume: switches off every trigger collider of `volume`, so that the
/// player's entry fires it once however many volumes it is made of.
void switchOffTriggers(GameObject& volume);

} // namespace hari::world

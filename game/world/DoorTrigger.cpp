/*
 * Turns trigger events from colliders tagged "Player" or "Enemy" into a flag and a call on the
 * door, passing the side number along.
 */
#include "game/world/DoorTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace hari::world {
namespace {

bool isActor(const Collider& other) {
    const std::string& tag = other.gameObject().tag;
    return tag == "Player" || tag == "Enemy";
}

} // namespace

void DoorTrigger::onTriggerEnter(Collider& other) {
    if (!isActor(other))
        return;
    // Set before the door is called, so code run by that call already sees the new state.
    m_actorOnTrigger = true;
    if (m_automaticDoor)
        m_automaticDoor->ActorEnterOnTrigger(triggerID);
}

void DoorTrigger::onTriggerExit(Collider& other) {
    if (!isActor(other))
        return;
    m_actorOnTrigger = false;
    if (m_automaticDoor)
        m_automaticDoor->ActorExitTrigger(triggerID);
}

} // namespace hari::world

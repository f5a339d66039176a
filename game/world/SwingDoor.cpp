/*
 * Runs a two-sided swing door as a small state machine kept in m_state. open() leaves state 0 for
 * the side that was entered and close() returns to 0, each only when a clip could be started. The
 * lock, jam and power flags decide at creation whether the trigger volumes are on; Unlock and
 * SetPower switch them on later.
 */
#include "game/world/SwingDoor.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/world/DoorTrigger.h"

namespace hari::world {

void SwingDoor::onCreate() { showTriggers(!m_locked && !m_jamned && !m_needPower); }

void SwingDoor::ActorExitTrigger(int) { close(); }

void SwingDoor::Unlock() {
    playAtDoor(m_unlockSound);
    startRoutine(WaitForUnlock());
}

void SwingDoor::SetPower() {
    m_needPower = false;
    showTriggers(true);
}

void SwingDoor::open(int triggerID) {
    // Only state 0 passes, so entering the second volume of an open door neither replays the sound
    // nor changes the side.
    if (m_locked || m_state != 0 || (triggerID != 0 && triggerID != 1))
        return;
    playAtDoor(m_openSound);
    if (playClip(triggerID == 1 ? m_open_B_Name : m_open_A_Name))
        m_state = triggerID == 1 ? 2 : 1;
}

void SwingDoor::close() {
    if (m_locked || anyActorInside() || (m_state != 1 && m_state != 2))
        return;
    playAtDoor(m_closeSound);
    // m_state still holds the side here, so a door opened from side B (2) gets the B clip.
    if (playClip(m_state == 2 ? m_close_B_Name : m_close_A_Name))
        m_state = 0;
}

Routine SwingDoor::WaitForUnlock() {
    // m_locked stays true during this second, so open() keeps refusing until it ends.
    co_await seconds(1.0f);
    m_locked = false;
    m_jamned = false;
    showTriggers(true);
}

bool SwingDoor::anyActorInside() const {
    return (m_triggerA && m_triggerA->m_actorOnTrigger) || (m_triggerB && m_triggerB->m_actorOnTrigger);
}

bool SwingDoor::playClip(const std::string& name) {
    if (!m_doorAnimation) {
        log::error("{} on '{}': m_doorAnimation is not set; the door cannot move", type().name, gameObject().name);
        return false;
    }
    m_doorAnimation->play(name);
    return true;
}

void SwingDoor::playAtDoor(const AssetName<AssetKind::Sound>& sound) {
    if (!sound.empty())
        world().audio().playClipAtPoint(sound, gameObject().position());
}

void SwingDoor::showTriggers(bool shown) {
    if (!m_triggersParent) {
        log::error("{} on '{}': m_triggersParent is not set", type().name, gameObject().name);
        return;
    }
    m_triggersParent->setActive(shown);
}

} // namespace hari::world

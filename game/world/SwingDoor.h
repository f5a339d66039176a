#pragma once

#include "engine/animation/ClipAnimation.h"
#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::world {

class DoorTrigger;

/// The swing door that AutomaticDoor and SemiAutomaticDoor share: it opens away from side A
/// (trigger 0) or side B (trigger 1) with named clips, closes once both volumes are empty,
/// and can be locked, jammed or without power, which switches its volumes off.
class SwingDoor : public Component {
public:
    /// Plays the door's clips by name.
    Ref<ClipAnimation> m_doorAnimation;
    Ref<DoorTrigger> m_triggerA;
    Ref<DoorTrigger> m_triggerB;
    /// Parent of both volumes; inactive while the door cannot be used.
    Ref<GameObject> m_triggersParent;
    std::string m_open_A_Name;
    std::string m_open_B_Name;
    std::string m_close_A_Name;
    std::string m_close_B_Name;
    bool m_locked = false;
    bool m_jamned = false;
    bool m_needPower = false;
    /// Kept for the scenes that set it; no door reads it.
    int m_keyId = 0;
    /// 0 closed, 1 open from side A, 2 open from side B.
    int m_state = 0;
    AssetName<AssetKind::Sound> m_openSound;
    AssetName<AssetKind::Sound> m_closeSound;
    AssetName<AssetKind::Sound> m_unlockSound;

    /// Switches the volumes on only for a door that is usable.
    void onCreate() override;

    /// An actor entered the volume of side `triggerID`.
    virtual void ActorEnterOnTrigger(int triggerID) = 0;
    /// An actor left a volume: closes the door once both are empty.
    void ActorExitTrigger(int triggerID);
    /// Plays the unlock sound and unlocks the door a second later.
    void Unlock();
    /// Gives the door power and switches its volumes on.
    void SetPower();

protected:
    /// Opens away from side `triggerID` when closed and unlocked.
    void open(int triggerID);
    /// Closes when open, unlocked and both volumes are empty.
    void close();

    template <typename T>
    static void describeDoor(TypeBuilder<T>& t);

private:
    Routine WaitForUnlock();
    bool anyActorInside() const;
    bool playClip(const std::string& name);
    void playAtDoor(const AssetName<AssetKind::Sound>& sound);
    void showTriggers(bool shown);
};

template <typename T>
void SwingDoor::describeDoor(TypeBuilder<T>& t) {
    t.field("m_doorAnimation", &SwingDoor::m_doorAnimation)
        .field("m_triggerA", &SwingDoor::m_triggerA)
        .field("m_triggerB", &SwingDoor::m_triggerB)
        .field("m_triggersParent", &SwingDoor::m_triggersParent)
        .field("m_open_A_Name", &SwingDoor::m_open_A_Name)
        .field("m_open_B_Name", &SwingDoor::m_open_B_Name)
        .field("m_close_A_Name", &SwingDoor::m_close_A_Name)
        .field("m_close_B_Name", &SwingDoor::m_close_B_Name)
        .field("m_locked", &SwingDoor::m_locked)
        .field("m_jamned", &SwingDoor::m_jamned)
        .field("m_needPower", &SwingDoor::m_needPower)
        .field("m_keyId", &SwingDoor::m_keyId)
        .field("m_state", &SwingDoor::m_state)
        .field("m_openSound", &SwingDoor::m_openSound)
        .field("m_closeSound", &SwingDoor::m_closeSound)
        .field("m_unlockSound", &SwingDoor::m_unlockSound)
        .operation("ActorExitTrigger", &SwingDoor::ActorExitTrigger)
        .operation("Unlock", &SwingDoor::Unlock)
        .operation("SetPower", &SwingDoor::SetPower);
}

} // namespace hari::world

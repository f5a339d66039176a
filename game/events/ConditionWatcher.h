#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/events/EventConditions.h"

#include <string>

namespace hari::events {

/// What the two condition watchers share: the target and what a pass does to it, and when
/// the watched entry of the shared event tables is checked.
class ConditionWatcher : public Component {
public:
    /// Object (or template) acted on.
    Ref<GameObject> targetObject;
    /// What a pass does to `targetObject`.
    EvAction eventAction = EvAction::Spawn;
    /// Message sent on a pass; none when empty.
    std::string sendMsgPass;
    /// Check every frame.
    bool keepUpdate = false;
    /// Check once when starting.
    bool checkFromStart = true;
    /// Stop the per-frame checks after a pass.
    bool stopCheckingWhenPass = true;
    /// Destroy the own object after a pass.
    bool destroyWhenPass = false;
    /// Author's note.
    std::string note;

    /// The check from the start.
    void onStart() override;
    /// The per-frame check.
    void onUpdate() override;

protected:
    /// How one check of the watched entry came out.
    enum class Outcome { Pass, Fail, BadIndex };

    /// Reads the watched entry; a bad index has been logged by the time it returns.
    virtual Outcome test() = 0;
    /// What a failed check does besides nothing.
    virtual void onFail() {}

    /// True once a bad index or a pass with stopCheckingWhenPass ended the checks.
    bool stop = false;

private:
    void check();
};

} // namespace hari::events

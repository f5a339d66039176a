#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenRect.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/GuiStyle.h"
#include "game/events/EventActivator.h"

#include <string>

namespace hari::events {

/// Sits on the player: looks a short way ahead for key-triggered events, shows the key's
/// prompt beside the one in reach and starts it when the key is pressed.
class PlayerActivateEvent final : public Component {
public:
    /// Input button that starts key-triggered events, shown in the prompt.
    std::string triggerKey = "e";
    /// Length of the forward ray.
    float checkDistance = 1.5f;
    /// The player character; its own root when left empty.
    Ref<GameObject> player;
    /// Style of the prompt.
    GuiStyle textStyle;
    /// Kept for the scene; nothing reads it.
    Ref<EventActivator> activateEvent;
    /// Kept for the scene; nothing reads it.
    std::string spawnPointName;

    /// Takes the own root as the player when none is set.
    void onStart() override;
    /// Starts the event in front on the key and keeps the prompt current.
    void onUpdate() override;
    /// Draws the prompt.
    void onGui(Gui& gui) override;

    /// Starts the key-triggered event in front of the player, if there is one.
    void ActivateEvent();

    static void describe(TypeBuilder<PlayerActivateEvent>& t) {
        t.field("triggerKey", &PlayerActivateEvent::triggerKey)
            .field("checkDistance", &PlayerActivateEvent::checkDistance)
            .field("player", &PlayerActivateEvent::player)
            .view("showUi", [](const PlayerActivateEvent& p) { return p.showUi; })
            .field("textStyle", &PlayerActivateEvent::textStyle)
            .field("activateEvent", &PlayerActivateEvent::activateEvent)
            .field("spawnPointName", &PlayerActivateEvent::spawnPointName)
            .operation("ActivateEvent", &PlayerActivateEvent::ActivateEvent);
    }

private:
    /// The object the forward ray meets, if it is an event waiting for the key.
    GameObject* eventInFront() const;
    /// Where the prompt goes: just above the event in reach as the main camera sees it, or
    /// the bottom of the screen when no camera shows it.
    ScreenRect promptRect(const Gui& gui) const;

    bool showUi = false;
    /// The event the prompt stands by.
    Ref<GameObject> inReach;
};

} // namespace hari::events

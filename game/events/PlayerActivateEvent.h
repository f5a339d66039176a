#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/GuiStyle.h"
#include "game/events/EventActivator.h"

#include <string>

namespace hari::events {

/// Sits on the player: looks a short way ahead for key-triggered events, shows the key's
/// prompt while one is in reach and starts it when the key is pressed.
class PlayerActivateEvent final : public Component {
public:
    std::string triggerKey = "e";
    float checkDistance = 1.5f;
    Ref<GameObject> player;
    GuiStyle textStyle;
    Ref<EventActivator> activateEvent;
    std::string spawnPointName;

    void onStart() override;
    void onUpdate() override;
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

    bool showUi = false;
};

} // namespace hari::events

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

#include <array>
#include <string_view>
#include <vector>

namespace hari {
class Image;
class Text;
} // namespace hari

namespace hari::events {

class EventSetting;

/// How an event starts.
enum class StartConditions { KeyTrigger, Collide, TriggerEnter, AutoStart, None };

/// Head of an event object: starts its step list, freezes the player and swaps the on-screen
/// controls while it runs, and keeps the index of the current step.
class EventActivator final : public Component {
public:
    /// Index of the current step.
    int runEvent = 0;
    /// How the event starts.
    StartConditions startCondition = StartConditions::KeyTrigger;
    /// Turn toward the player for a second when the event starts.
    bool lookAtPlayer = false;
    /// That turn is about the vertical axis only.
    bool lockYAngle = false;
    /// Freeze the player and swap the controls while the event runs.
    bool freezePlayerDuringEvent = false;
    /// Set from the start of the event to its end.
    bool eventRunning = false;
    /// The player; found by its tag when the turn starts.
    Ref<GameObject> mainPlayer;
    /// The scene's audio object, found by the tag "Audiosource".
    Ref<GameObject> audios;
    /// On-screen controls hidden during a frozen event ("Tombol").
    Ref<GameObject> tombol;
    /// Object shown during a frozen event ("Tombol2").
    Ref<GameObject> tombol2;
    /// Another object shown during a frozen event ("Moving").
    Ref<GameObject> moving;
    /// Default text field of the dialogue steps.
    Ref<Text> DialogText;
    /// Default dialogue box of the dialogue steps.
    Ref<Image> textBoxVar;
    /// Default speaker-name field of the dialogue steps.
    Ref<Text> nameText;

    /// Finds the controls by tag, starts an AutoStart event, tags a KeyTrigger one.
    void onStart() override;
    /// Turns toward the player while the turn runs.
    void onUpdate() override;
    /// The player entering the volume starts a TriggerEnter event.
    void onTriggerEnter(Collider& other) override;
    /// Any collision starts a Collide event.
    void onCollisionEnter(Collision& collision) override;
    /// An event that goes away while it holds the freeze (its object deleted by one of its
    /// steps, or its scene replaced) lifts it, or the player would stay frozen for good.
    void onDestroy() override;

    /// Starts the event from its first step unless it already runs.
    void ActivateEvent();
    /// ActivateEvent for on-screen buttons: only key-triggered events start.
    void ActivateTrigger();
    /// Starts the event at step `id`, running or not.
    void ActivateEventId(int id);
    /// Freezes the player and swaps the on-screen controls.
    void FreezePlayer();
    /// Ends the event: lifts the freeze it set and goes back to the first step.
    void EndEvent();
    /// Fills `mainPlayer` from the "Player" tag when empty.
    void FindPlayer();
    /// Turns toward the player for one second.
    Routine LookPlayer();

    /// The step list: the EventSetting components of this object, in component order.
    std::vector<EventSetting*> steps() const;
    /// Makes step `id` current and runs it; an index outside the list is logged and ends the
    /// event.
    void runStep(int id);

    static void describe(TypeBuilder<EventActivator>& t);

private:
    /// Gives back the world's EventFreeze when this event holds it.
    void releaseFreeze();

    bool onLooking = false;
    /// FreezePlayer holds the world's EventFreeze and EndEvent has not yet released it.
    bool holdsFreeze = false;
};

} // namespace hari::events

namespace hari {

template <>
struct EnumNames<events::StartConditions> {
    static constexpr auto names =
        std::to_array<std::string_view>({"KeyTrigger", "Collide", "TriggerEnter", "AutoStart", "None"});
};

} // namespace hari

/*
 * Carries out the shared work of event steps and moves an event from one step to the next.
 * Activate hands the step to the step kinds, which can call back into the helpers here. Control
 * then returns through NextEvent or GoToEvent to the EventActivator on the same object, which
 * holds the current index. A dialogue spans two calls: StartDialogue opens the widgets and starts
 * the typing, and FinishDialogue closes them and advances. Steps share the two static tables and,
 * through the world's state, one reference to the player.
 */
#include "game/events/EventSetting.h"

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/AnimateText.h"
#include "game/events/EventActivator.h"
#include "game/events/EventConditions.h"
#include "game/events/ShakeScreen.h"
#include "game/events/steps/Steps.h"

#include <optional>

namespace hari::events {

// Both tables start out false and zero. Indexing them is unchecked, so test an index with
// isTableIndex or checkTableIndex first; 0 to 998 are valid.
std::array<bool, EventSetting::tableSize> EventSetting::globalBoolean{};
std::array<int, EventSetting::tableSize> EventSetting::globalInt{};

// audioSource is exposed through a getter alone, since StartDialogue fills it at run time; the
// other fields bind straight to their members.
void EventSetting::describe(TypeBuilder<EventSetting>& t) {
    // Scene files and the dump already use "type" for the component's class, so the step
    // kind goes under "kind".
    t.field("kind", &EventSetting::type)
        .field("message", &EventSetting::message)
        .field("target", &EventSetting::target)
        .field("target2", &EventSetting::target2)
        .field("targetIsPlayer", &EventSetting::targetIsPlayer)
        .field("floatVar", &EventSetting::floatVar)
        .field("floatVar2", &EventSetting::floatVar2)
        .field("floatVar3", &EventSetting::floatVar3)
        .field("floatVar4", &EventSetting::floatVar4)
        .field("floatVar5", &EventSetting::floatVar5)
        .field("vector3Var", &EventSetting::vector3Var)
        .field("vector3Var2", &EventSetting::vector3Var2)
        .field("vector2Var", &EventSetting::vector2Var)
        .field("objectVar", &EventSetting::objectVar)
        .field("msgString", &EventSetting::msgString)
        .field("msgString2", &EventSetting::msgString2)
        .field("intVar", &EventSetting::intVar)
        .field("intVar2", &EventSetting::intVar2)
        .field("intVar3", &EventSetting::intVar3)
        .field("intVar4", &EventSetting::intVar4)
        .field("boolVar", &EventSetting::boolVar)
        .field("boolVar2", &EventSetting::boolVar2)
        .field("boolVar3", &EventSetting::boolVar3)
        .field("boolVar4", &EventSetting::boolVar4)
        .field("boolVar5", &EventSetting::boolVar5)
        .field("sendBack", &EventSetting::sendBack)
        .field("stopMoving", &EventSetting::stopMoving)
        .field("animClip", &EventSetting::animClip)
        .field("audiClip", &EventSetting::audiClip)
        .view("audioSource", [](const EventSetting& e) { return FieldCodec<Ref<AudioSource>>::write(e.audioSource); })
        .field("stringVar", &EventSetting::stringVar)
        .field("stringVar2", &EventSetting::stringVar2)
        .field("animName", &EventSetting::animName)
        .field("colorVar", &EventSetting::colorVar)
        .field("colorVar2", &EventSetting::colorVar2)
        .field("colorVar3", &EventSetting::colorVar3)
        .field("matVar", &EventSetting::matVar)
        .field("lightVar", &EventSetting::lightVar)
        .field("lightIntesity", &EventSetting::lightIntesity)
        .field("imageVar", &EventSetting::imageVar)
        .field("imageVar2", &EventSetting::imageVar2)
        .field("textBoxVar", &EventSetting::textBoxVar)
        .field("showText", &EventSetting::showText)
        .field("nameText", &EventSetting::nameText)
        .field("spriteVar", &EventSetting::spriteVar)
        .field("math", &EventSetting::math)
        .field("condi", &EventSetting::condi)
        .field("condiForm", &EventSetting::condiForm)
        .field("note", &EventSetting::note)
        .field("noteId", &EventSetting::noteId)
        .operation("Activate", &EventSetting::Activate)
        .operation("NextEvent", &EventSetting::NextEvent)
        .operation("GoToEvent", &EventSetting::GoToEvent)
        .operation("Waiting", &EventSetting::Waiting)
        .operation("SpawnPrefab", &EventSetting::SpawnPrefab)
        .operation("SetSkyFog", &EventSetting::SetSkyFog)
        .operation("SetLight", &EventSetting::SetLight)
        .operation("ShakeCamera", &EventSetting::ShakeCamera)
        .operation("StartDialogue", &EventSetting::StartDialogue)
        .operation("FinishDialogue", &EventSetting::FinishDialogue);
}

void EventSetting::Activate() { steps::runStep(*this); }

// Counts on from the activator's runEvent, not from this component's own place in the list, so
// call it once and only while this step is current.
void EventSetting::NextEvent() {
    EventActivator* a = activator();
    if (!a)
        return;
    // With three steps, runEvent 1 goes on to step 2, while runEvent 2 fails 2 < 2 and ends the
    // event. The signed cast keeps count - 1 from wrapping on an empty list.
    const int count = static_cast<int>(a->steps().size());
    if (a->runEvent < count - 1)
        a->runStep(a->runEvent + 1);
    else
        a->EndEvent();
}

void EventSetting::GoToEvent(int id) {
    if (EventActivator* a = activator())
        a->runStep(id);
}

// targetIsPlayer wins even when target is also assigned. Either path can return null after
// logging, so callers must check the result.
GameObject* EventSetting::SetTarget() {
    if (targetIsPlayer)
        return findPlayer();
    if (!target)
        log::info("You didn't assign Target yet");
    return target.get();
}

Routine EventSetting::Waiting() {
    co_await seconds(floatVar);
    NextEvent();
}

// Each failed lookup leaves position empty, which skips the spawn but still reaches NextEvent, so
// a missing reference does not stall the event.
void EventSetting::SpawnPrefab(int mode) {
    std::optional<math::Vec3> position;
    std::optional<math::Quat> rotation;
    if (!objectVar) {
        log::info("You didn't assign Prefab yet");
    } else if (mode == 0) {
        position = vector3Var;
        rotation = gameObject().rotation();
    } else if (mode == 1) {
        if (!target) {
            log::info("You didn't assign Spawn at Target yet");
        } else {
            position = target->position();
            rotation = target->rotation();
        }
    } else if (GameObject* player = findPlayer()) {
        position = player->position();
        rotation = player->rotation();
    }
    if (position) {
        GameObject& copy = world().instantiate(*objectVar, position, rotation);
        // In mode 0 the rotation passed to instantiate is only a starting value; the step's own
        // Euler angles replace it here, before the message goes out, so a receiver sees the final
        // orientation.
        if (mode == 0)
            copy.setEulerAngles(vector3Var2);
        if (!msgString.empty())
            world().sendMessage(copy, msgString);
    }
    NextEvent();
}

// Fog is overwritten each time, but an empty matVar keeps the current sky. Unlike SpawnPrefab,
// this does not advance the event.
void EventSetting::SetSkyFog() {
    RenderSettings& render = world().render;
    render.fog.color = colorVar;
    render.fog.density = floatVar;
    if (!matVar.empty())
        render.sky = matVar;
}

void EventSetting::SetLight() {
    Light* light = lightVar.get();
    if (!light) {
        log::info("No Light Source");
        return;
    }
    light->color = colorVar;
    light->intensity = lightIntesity;
    light->bounceIntensity = floatVar2;
    light->shadowStrength = floatVar3;
}

void EventSetting::ShakeCamera() {
    Camera* camera = world().mainCamera();
    if (!camera) {
        log::warning("Event '{}': there is no main camera to shake", gameObject().name);
        return;
    }
    GameObject& object = camera->gameObject();
    // Reuses the camera's ShakeScreen if it has one, so repeated shakes do not pile up components.
    auto& shake = object.getOrAddComponent<ShakeScreen>();
    shake.Shake(floatVar, floatVar2);
}

// An index outside the table counts as a failed condition and, unlike checkTableIndex, does not
// end the event. The enum order of ConditionChecker must match the numbering in compareValues:
// with an entry of 3, Greater (1) and intVar2 of 2, the test is 3 > 2 and passes.
bool EventSetting::CheckCondition() {
    if (!isTableIndex(intVar))
        return false;
    return compareValues(globalInt[static_cast<std::size_t>(intVar)], static_cast<int>(condi), intVar2);
}

void EventSetting::StartDialogue() {
    audioSource = &gameObject().addComponent<AudioSource>();
    // Widgets assigned on the step win over the activator's defaults. The defaults are stored in
    // the step's own fields, so FinishDialogue later hides the same widgets that were shown here.
    if (EventActivator* a = activator()) {
        if (!showText)
            showText = a->DialogText;
        if (!textBoxVar)
            textBoxVar = a->textBoxVar;
        if (!nameText)
            nameText = a->nameText;
    }
    // Tested only after the defaults are filled in. Without a text field no typing would start, so
    // nothing would lead to FinishDialogue; the step advances by itself and must return, as
    // NextEvent may already have run another step.
    if (!showText) {
        log::error("Event '{}': a Dialogue step has no text to show its line in; the step is skipped",
                   gameObject().name);
        NextEvent();
        return;
    }
    if (!audiClip.empty()) {
        audioSource->clip = audiClip;
        audioSource->play();
    }
    GameObject& textObject = showText->gameObject();
    textObject.setActive(true);
    // Portraits have no default from the activator: an unassigned one is simply left out.
    if (imageVar) {
        imageVar->color = colorVar;
        imageVar->gameObject().setActive(true);
    }
    if (imageVar2) {
        imageVar2->color = colorVar3;
        imageVar2->gameObject().setActive(true);
    }
    if (textBoxVar)
        textBoxVar->gameObject().setActive(true);
    if (nameText) {
        nameText->text = stringVar;
        nameText->gameObject().setActive(true);
    }
    // Steps may share one text field, so its typewriter is reused and source is pointed at this
    // step before typing starts. Clearing the text first removes the previous line.
    auto& typewriter = textObject.getOrAddComponent<AnimateText>();
    showText->text.clear();
    typewriter.setEnabled(true);
    typewriter.source = this;
    typewriter.StartAnimate(message);
}

void EventSetting::FinishDialogue() {
    if (audioSource)
        audioSource->stop();
    // The casts give Image and Text pointers the common type the list needs. Hiding must come
    // before NextEvent: the next step may be a dialogue that shows these same widgets, and hiding
    // them afterwards would close its line.
    for (Widget* widget : {static_cast<Widget*>(imageVar.get()), static_cast<Widget*>(imageVar2.get()),
                           static_cast<Widget*>(textBoxVar.get()), static_cast<Widget*>(showText.get()),
                           static_cast<Widget*>(nameText.get())})
        if (widget)
            widget->gameObject().setActive(false);
    NextEvent();
}

// Looked up afresh on each call. Null has already been logged, so callers just skip their work.
EventActivator* EventSetting::activator() {
    auto* a = gameObject().getComponent<EventActivator>();
    if (!a)
        log::error("Event step on '{}' has no EventActivator on its object", gameObject().name);
    return a;
}

GameObject* EventSetting::findPlayer() {
    // Kept by the world across its scenes, as a surviving player is; refilled by tag when empty.
    struct MainPlayer {
        Ref<GameObject> object;
    };
    // Held by reference so that a player found by tag is written back to the world's state and
    // later calls skip the search.
    Ref<GameObject>& mainPlayer = world().state<MainPlayer>().object;
    if (!mainPlayer)
        mainPlayer = world().findWithTag("Player");
    if (!mainPlayer)
        log::info("No Player in the scene");
    return mainPlayer.get();
}

// On false the event has already been ended, so the caller must stop without advancing.
bool EventSetting::checkTableIndex(int index) {
    if (isTableIndex(index))
        return true;
    log::error("Event '{}': table index {} is outside 0..{}; the event ends", gameObject().name, index, tableSize - 1);
    if (EventActivator* a = activator())
        a->EndEvent();
    return false;
}

// Here target takes precedence, the reverse of SetTarget: with both targetIsPlayer and target set,
// SetTarget gives the player and this gives target.
GameObject* EventSetting::placedObject(GameObject* resolved) const { return target ? target.get() : resolved; }

} // namespace hari::events

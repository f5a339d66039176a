#include "game/events/EventSetting.h"

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/AnimateText.h"
#include "game/events/EventActivator.h"
#include "game/events/EventConditions.h"
#include "game/events/FadeImage.h"
#include "game/events/MoveImage.h"
#include "game/events/MovingLookingEvent.h"
#include "game/events/ShakeScreen.h"

#include <cstdint>
#include <optional>

namespace hari::events {

std::array<bool, EventSetting::tableSize> EventSetting::globalBoolean{};
std::array<int, EventSetting::tableSize> EventSetting::globalInt{};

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

void EventSetting::Activate() {
    switch (type) {
    case ParametersType::Dialogue: StartDialogue(); break;
    case ParametersType::Wait: startRoutine(Waiting()); break;
    case ParametersType::SpawnPrefab: SpawnPrefab(0); break;
    case ParametersType::SpawnPrefabAtObject: SpawnPrefab(targetIsPlayer ? 2 : 1); break;
    case ParametersType::GoToEvent: GoToEvent(intVar); break;
    case ParametersType::MoveObject: moveObject(); break;
    case ParametersType::MoveObjectTowards: moveObjectTowards(); break;
    case ParametersType::EnableObject: switchObject(true); break;
    case ParametersType::DisableObject: switchObject(false); break;
    case ParametersType::DeleteObject: deleteObject(); break;
    case ParametersType::PlayLegacyAnimation: playLegacyAnimation(); break;
    case ParametersType::PlayMecanimAnimation: playMecanimAnimation(); break;
    case ParametersType::ControlBoolean: controlBoolean(); break;
    case ParametersType::ControlVariable: controlVariable(); break;
    case ParametersType::ConditionCheck: conditionCheck(); break;
    case ParametersType::PlayBGM: playAudio(false); break;
    case ParametersType::PlayOneShotAudio: playAudio(true); break;
    case ParametersType::ChangeScene: changeScene(); break;
    case ParametersType::SetObjectLocation: setObjectLocation(); break;
    case ParametersType::SetObjectRotation: setObjectRotation(); break;
    case ParametersType::SetObjectAtObjectPosition: setObjectAtObjectPosition(); break;
    case ParametersType::LookAtTarget: lookAtTarget(); break;
    case ParametersType::StopMovingAndLooking: stopMovingAndLooking(); break;
    case ParametersType::AmbientEditor:
        SetSkyFog();
        NextEvent();
        break;
    case ParametersType::LightEditor:
        SetLight();
        NextEvent();
        break;
    case ParametersType::FadeImage: fadeImage(); break;
    case ParametersType::MoveImage: moveImage(); break;
    case ParametersType::ScreenShake:
        ShakeCamera();
        NextEvent();
        break;
    case ParametersType::SetTimeScale:
        world().time.timeScale = floatVar3;
        NextEvent();
        break;
    case ParametersType::SendMessage: sendMessageStep(); break;
    case ParametersType::BreakEvent:
        if (EventActivator* a = activator())
            a->EndEvent();
        break;
    }
}

void EventSetting::NextEvent() {
    EventActivator* a = activator();
    if (!a)
        return;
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
        if (mode == 0)
            copy.setEulerAngles(vector3Var2);
        if (!msgString.empty())
            world().sendMessage(copy, msgString);
    }
    NextEvent();
}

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
    auto& shake = object.getOrAddComponent<ShakeScreen>();
    shake.Shake(floatVar, floatVar2);
}

bool EventSetting::CheckCondition() {
    if (!isTableIndex(intVar))
        return false;
    return compareValues(globalInt[static_cast<std::size_t>(intVar)], static_cast<int>(condi), intVar2);
}

void EventSetting::StartDialogue() {
    audioSource = &gameObject().addComponent<AudioSource>();
    if (EventActivator* a = activator()) {
        if (!showText)
            showText = a->DialogText;
        if (!textBoxVar)
            textBoxVar = a->textBoxVar;
        if (!nameText)
            nameText = a->nameText;
    }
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
    auto& typewriter = textObject.getOrAddComponent<AnimateText>();
    showText->text.clear();
    typewriter.setEnabled(true);
    typewriter.source = this;
    typewriter.StartAnimate(message);
}

void EventSetting::FinishDialogue() {
    if (audioSource)
        audioSource->stop();
    for (Widget* widget : {static_cast<Widget*>(imageVar.get()), static_cast<Widget*>(imageVar2.get()),
                           static_cast<Widget*>(textBoxVar.get()), static_cast<Widget*>(showText.get()),
                           static_cast<Widget*>(nameText.get())})
        if (widget)
            widget->gameObject().setActive(false);
    NextEvent();
}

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
    Ref<GameObject>& mainPlayer = world().state<MainPlayer>().object;
    if (!mainPlayer)
        mainPlayer = world().findWithTag("Player");
    if (!mainPlayer)
        log::info("No Player in the scene");
    return mainPlayer.get();
}

bool EventSetting::checkTableIndex(int index) {
    if (isTableIndex(index))
        return true;
    log::error("Event '{}': table index {} is outside 0..{}; the event ends", gameObject().name, index, tableSize - 1);
    if (EventActivator* a = activator())
        a->EndEvent();
    return false;
}

GameObject* EventSetting::placedObject(GameObject* resolved) const { return target ? target.get() : resolved; }

void EventSetting::switchObject(bool active) {
    if (GameObject* t = SetTarget())
        t->setActive(active);
    NextEvent();
}

void EventSetting::deleteObject() {
    if (GameObject* t = SetTarget())
        world().destroy(*t);
    NextEvent();
}

void EventSetting::moveObject() {
    GameObject* t = SetTarget();
    if (!t) {
        NextEvent();
        return;
    }
    advanceOrAwait(startMoving(*t, nullptr));
}

void EventSetting::moveObjectTowards() {
    GameObject* t = SetTarget();
    if (boolVar5) {
        if (GameObject* player = world().findWithTag("Player"))
            target2 = player;
        else
            log::info("No Player in the scene");
    }
    if (!t || !target2) {
        log::info("You didn't assign Destination Object at Target yet");
        NextEvent();
        return;
    }
    MovingLookingEvent& mover = startMoving(*t, target2.get());
    if (boolVar2) {
        mover.lookAtObject = target2;
        mover.lockYAngle = boolVar3;
        mover.onLooking = true;
    }
    advanceOrAwait(mover);
}

MovingLookingEvent& EventSetting::startMoving(GameObject& t, GameObject* destination) {
    auto& mover = t.getOrAddComponent<MovingLookingEvent>();
    mover.destinationObject = destination;
    mover.moveSpeed = floatVar;
    mover.destinationPosition = vector3Var;
    mover.useCharacterController = boolVar;
    mover.reachDistance = floatVar2;
    mover.sendMsgWhenReact = msgString;
    mover.stopWhenReach = stopMoving;
    mover.onMoving = true;
    return mover;
}

// With sendBack the mover advances the event when it arrives.
void EventSetting::advanceOrAwait(MovingLookingEvent& mover) {
    if (!sendBack) {
        NextEvent();
        return;
    }
    mover.source = this;
    mover.stopSending = false;
}

void EventSetting::playLegacyAnimation() {
    GameObject* t = SetTarget();
    if (t && !t->getComponent<ClipAnimation>()) {
        log::info("Target not have Animation Component");
    } else if (t && boolVar) {
        t->getComponent<ClipAnimation>()->stop(animClip);
    } else if (t) {
        // The state is played on the state machine; a target with clips only has none.
        if (auto* animator = t->getComponent<Animator>())
            animator->play(animName);
        else
            log::info("Target not have Animator Component");
    }
    NextEvent();
}

void EventSetting::playMecanimAnimation() {
    GameObject* t = SetTarget();
    Animator* animator = t ? t->getComponent<Animator>() : nullptr;
    if (t && !animator)
        log::info("Target not have Animator Component");
    else if (animator && boolVar)
        animator->setTrigger(stringVar);
    else if (animator)
        animator->play(animName);
    NextEvent();
}

void EventSetting::controlBoolean() {
    if (!checkTableIndex(intVar))
        return;
    globalBoolean[static_cast<std::size_t>(intVar)] = boolVar;
    NextEvent();
}

void EventSetting::controlVariable() {
    if (!checkTableIndex(intVar))
        return;
    int& value = globalInt[static_cast<std::size_t>(intVar)];
    // Wide arithmetic, then wrapped to 32 bits, so overflowing scene values wrap rather than
    // being undefined.
    const std::int64_t a = value;
    const std::int64_t b = intVar2;
    std::int64_t result = a;
    switch (math) {
    case IntValueSet::Equal: result = b; break;
    case IntValueSet::Plus: result = a + b; break;
    case IntValueSet::Minus: result = a - b; break;
    case IntValueSet::Multiply: result = a * b; break;
    case IntValueSet::Divide: result = b == 0 ? 0 : a / b; break;
    }
    value = static_cast<int>(static_cast<std::uint32_t>(result));
    NextEvent();
}

void EventSetting::conditionCheck() {
    if (!checkTableIndex(intVar))
        return;
    EventActivator* a = activator();
    if (!a)
        return;
    const bool pass = boolVar ? globalBoolean[static_cast<std::size_t>(intVar)] : CheckCondition();
    const std::string& messageName = pass ? msgString : msgString2;
    if (!messageName.empty())
        world().sendMessage(gameObject(), messageName);
    a->runStep(pass ? intVar3 : intVar4);
}

void EventSetting::playAudio(bool oneShot) {
    if (!target) {
        log::info("No Audio Source");
        NextEvent();
        return;
    }
    auto& source = target->getOrAddComponent<AudioSource>();
    if (oneShot) {
        if (!audiClip.empty())
            source.playOneShot(audiClip);
    } else if (boolVar) {
        source.stop();
    } else {
        source.clip = audiClip;
        source.loop = boolVar2;
        source.play();
    }
    NextEvent();
}

void EventSetting::changeScene() {
    GameObject* player = findPlayer();
    if (boolVar && player) {
        player->setPosition(vector3Var);
        player->setEulerAngles(vector3Var2);
    }
    world().scenes().loadScene(stringVar);
    NextEvent();
}

void EventSetting::setObjectLocation() {
    if (GameObject* t = placedObject(SetTarget()))
        t->localPosition = vector3Var;
    NextEvent();
}

void EventSetting::setObjectRotation() {
    if (GameObject* t = placedObject(SetTarget())) {
        if (target2)
            vector3Var = target2->eulerAngles();
        t->setEulerAngles(vector3Var);
    }
    NextEvent();
}

void EventSetting::setObjectAtObjectPosition() {
    GameObject* t = placedObject(SetTarget());
    if (!t || !target2) {
        log::info("You didn't assign Target yet");
    } else {
        t->setPosition(target2->position());
        t->setRotation(target2->rotation());
    }
    NextEvent();
}

void EventSetting::lookAtTarget() {
    GameObject* t = SetTarget();
    if (!t) {
        log::info("You didn't assign Look At Object at Target yet");
        NextEvent();
        return;
    }
    if (boolVar3) {
        GameObject* player = findPlayer();
        if (!player) {
            NextEvent();
            return;
        }
        target2 = player;
    } else if (!target2) {
        log::info("You didn't assign Look At Object at Target yet");
        NextEvent();
        return;
    }
    GameObject& lookAt = *target2;
    if (boolVar) {
        auto& mover = t->getOrAddComponent<MovingLookingEvent>();
        mover.lookAtObject = target2;
        mover.lockYAngle = boolVar2;
        mover.lookSpeed = floatVar;
        mover.onLooking = true;
    } else {
        if (auto* mover = t->getComponent<MovingLookingEvent>())
            mover->onLooking = false;
        const math::Vec3 point = lookAt.position();
        t->lookAt({point.x, boolVar2 ? t->position().y : point.y, point.z});
    }
    NextEvent();
}

void EventSetting::stopMovingAndLooking() {
    if (GameObject* t = SetTarget())
        if (auto* mover = t->getComponent<MovingLookingEvent>()) {
            if (boolVar)
                mover->onMoving = false;
            if (boolVar2)
                mover->onLooking = false;
        }
    NextEvent();
}

void EventSetting::fadeImage() {
    if (!imageVar) {
        log::info("You didn't assign Image");
        NextEvent();
        return;
    }
    GameObject& object = imageVar->gameObject();
    auto& fade = object.getOrAddComponent<FadeImage>();
    fade.SetFirstColor(colorVar);
    fade.startColor = colorVar;
    fade.endColor = colorVar2;
    fade.lerpSpeed = floatVar3;
    fade.fading = true;
    NextEvent();
}

void EventSetting::moveImage() {
    if (!imageVar) {
        log::info("You didn't assign Image source yet");
        NextEvent();
        return;
    }
    GameObject& object = imageVar->gameObject();
    object.setActive(true);
    auto& mover = object.getOrAddComponent<MoveImage>();
    if (boolVar4) {
        mover.destinationPosition = vector3Var;
        mover.speed = floatVar4;
    }
    mover.onMoving = boolVar4;
    if (boolVar2) {
        mover.size = vector2Var;
        mover.scalingSpeed = floatVar5;
    }
    mover.onScaling = boolVar2;
    NextEvent();
}

void EventSetting::sendMessageStep() {
    GameObject& receiver = target ? *target : gameObject();
    if (!msgString.empty())
        world().sendMessage(receiver, msgString);
    NextEvent();
}

} // namespace hari::events

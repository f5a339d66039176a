/*
 * Runs an event as a list of EventSetting components on its own object, each reached by index
 * through runStep. An event begins by itself, by trigger, collision or key, or at a given step
 * through ActivateEventId, and EndEvent resets it for another run. FreezePlayer and EndEvent share
 * holdsFreeze, which records this activator's hold on the world's EventFreeze; PlayerController
 * stops acting while that is active.
 */
#include "game/events/EventActivator.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/EventFreeze.h"
#include "game/events/EventSetting.h"
#include "game/shared/Switch.h"

#include <algorithm>

namespace hari::events {
namespace {

/// Steps run inside one another's NextEvent; a scene that jumps back without ever waiting
/// would recurse without end, so a chain this deep is taken for such a loop.
constexpr int maxChainedSteps = 1000;
// Shared by all activators, so a chain that crosses from one event to another is counted too. A
// step that activates the next inside its own Activate makes it 2; it falls back to 0 as the calls
// return.
int chainedSteps = 0;

// The objects shown only during a frozen event are hidden until then, so inactive objects
// count too; an active one wins.
void fillByTag(World& world, Ref<GameObject>& object, std::string_view tag) {
    // A reference set by the scene wins over the tag search.
    if (object)
        return;
    object = world.findWithTag(tag);
    for (const auto& candidate : world.objects())
        if (!object && candidate->tag == tag)
            object = candidate.get();
}

} // namespace

void EventActivator::describe(TypeBuilder<EventActivator>& t) {
    t.field("runEvent", &EventActivator::runEvent)
        .field("startCondition", &EventActivator::startCondition)
        .field("lookAtPlayer", &EventActivator::lookAtPlayer)
        .field("lockYAngle", &EventActivator::lockYAngle)
        .view("onLooking", [](const EventActivator& a) { return a.onLooking; })
        .field("freezePlayerDuringEvent", &EventActivator::freezePlayerDuringEvent)
        .field("eventRunning", &EventActivator::eventRunning)
        .view("globalFreeze", [](const EventActivator& a) { return EventFreeze::of(a.host()).active(); })
        .field("mainPlayer", &EventActivator::mainPlayer)
        .field("audios", &EventActivator::audios)
        .field("tombol", &EventActivator::tombol)
        .field("tombol2", &EventActivator::tombol2)
        .field("moving", &EventActivator::moving)
        .field("DialogText", &EventActivator::DialogText)
        .field("textBoxVar", &EventActivator::textBoxVar)
        .field("nameText", &EventActivator::nameText)
        .operation("ActivateEvent", &EventActivator::ActivateEvent)
        .operation("ActivateTrigger", &EventActivator::ActivateTrigger)
        .operation("ActivateEventId", &EventActivator::ActivateEventId)
        .operation("FreezePlayer", &EventActivator::FreezePlayer)
        .operation("EndEvent", &EventActivator::EndEvent)
        .operation("FindPlayer", &EventActivator::FindPlayer)
        .operation("LookPlayer", &EventActivator::LookPlayer);
}

void EventActivator::onStart() {
    fillByTag(world(), audios, "Audiosource");
    fillByTag(world(), tombol, "Tombol");
    fillByTag(world(), tombol2, "Tombol2");
    fillByTag(world(), moving, "Moving");
    if (startCondition == StartConditions::AutoStart) {
        if (freezePlayerDuringEvent)
            FreezePlayer();
        runStep(0);
    } else if (startCondition == StartConditions::KeyTrigger) {
        // Replaces whatever tag the scene gave the object.
        gameObject().tag = "TriggerEvent";
    }
}

void EventActivator::onUpdate() {
    if (!onLooking || !mainPlayer)
        return;
    math::Vec3 d = mainPlayer->position() - gameObject().position();
    if (lockYAngle)
        d.y = 0.0f;
    // With player and object at the same spot there is no direction to look in.
    if (d == math::Vec3(0.0f))
        return;
    const math::Quat facing = math::lookRotation(d);
    // Turns by a share of the remaining angle: at 60 frames per second 20 / 60 is about a third
    // per frame, so the turn slows as it nears the player.
    gameObject().setRotation(math::slerp(gameObject().rotation(), facing, world().time.deltaTime * 20.0f));
}

void EventActivator::onTriggerEnter(Collider& other) {
    if (startCondition == StartConditions::TriggerEnter && other.gameObject().tag == "Player")
        ActivateEvent();
}

void EventActivator::onCollisionEnter(Collision&) {
    if (startCondition == StartConditions::Collide)
        ActivateEvent();
}

void EventActivator::onDestroy() {
    if (!holdsFreeze)
        return;
    EndEvent();
    // A destroyed event holds its world no longer, however it froze the player.
    releaseFreeze();
}

void EventActivator::ActivateEvent() {
    // Both tests are needed: runEvent is still 0 during the first step, when only eventRunning
    // tells that the event is under way.
    if (runEvent > 0 || eventRunning)
        return;
    if (lookAtPlayer)
        startRoutine(LookPlayer());
    if (freezePlayerDuringEvent)
        FreezePlayer();
    // Set before the step runs, since a step may end the event inside Activate; setting it
    // afterwards would mark a finished event as running.
    eventRunning = true;
    runStep(0);
}

void EventActivator::ActivateTrigger() {
    if (startCondition == StartConditions::KeyTrigger)
        ActivateEvent();
}

// Has no test for a running event, so it can also jump to another step of one.
void EventActivator::ActivateEventId(int id) {
    eventRunning = true;
    if (freezePlayerDuringEvent)
        FreezePlayer();
    runStep(id);
}

void EventActivator::FreezePlayer() {
    // One hold per activator, however often this is called; a second hold would outlast the single
    // release.
    if (!holdsFreeze)
        EventFreeze::of(host()).hold();
    holdsFreeze = true;
    shared::setActiveIfSet(mainPlayer, false);
    shared::setActiveIfSet(tombol, false);
    shared::setActiveIfSet(tombol2, true);
    shared::setActiveIfSet(moving, true);
}

void EventActivator::EndEvent() {
    if (freezePlayerDuringEvent) {
        // Released before the question below, or this event's own hold would count as another
        // frozen event.
        releaseFreeze();
        // While another frozen event runs, the player and the controls stay as it set them.
        if (!EventFreeze::of(host()).active()) {
            shared::setActiveIfSet(mainPlayer, true);
            shared::setActiveIfSet(tombol, true);
            shared::setActiveIfSet(tombol2, false);
            shared::setActiveIfSet(moving, false);
        }
    }
    runEvent = 0;
    eventRunning = false;
}

// Does nothing without a hold, so a repeated call cannot release the hold of another event.
void EventActivator::releaseFreeze() {
    if (holdsFreeze)
        EventFreeze::of(host()).release();
    holdsFreeze = false;
}

void EventActivator::FindPlayer() { fillByTag(world(), mainPlayer, "Player"); }

// Only opens a window of one second in which onUpdate does the turning.
Routine EventActivator::LookPlayer() {
    FindPlayer();
    if (!mainPlayer) {
        co_await seconds(0.01f);
        co_return;
    }
    onLooking = true;
    co_await seconds(1.0f);
    onLooking = false;
}

// A step's index is its place in the order getComponents returns.
std::vector<EventSetting*> EventActivator::steps() const { return gameObject().getComponents<EventSetting>(); }

void EventActivator::runStep(int id) {
    const std::vector<EventSetting*> list = steps();
    // A list of 3 steps accepts 0 to 2; an empty list accepts none, so its event ends at once.
    if (id < 0 || id >= static_cast<int>(list.size())) {
        log::error("Event '{}': step {} is outside its step list of {} steps; the event ends", gameObject().name, id,
                   list.size());
        EndEvent();
        return;
    }
    if (chainedSteps >= maxChainedSteps) {
        log::error("Event '{}': more than {} steps ran without waiting, which is a loop; the event ends",
                   gameObject().name, maxChainedSteps);
        EndEvent();
        return;
    }
    // Written before Activate, because a step run inside it records its own, later index, which
    // must stay.
    runEvent = id;
    ++chainedSteps;
    list[static_cast<std::size_t>(id)]->Activate();
    --chainedSteps;
}

} // namespace hari::events

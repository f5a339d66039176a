/*
 * Maps each step kind to the function that runs it. runStep turns the step's type into an index
 * into a constant table, so the table must keep the order of ParametersType. The small functions
 * here wrap operations of EventSetting, and some of them call NextEvent themselves once the
 * operation returns.
 */
#include "engine/World.h"
#include "game/events/EventActivator.h"
#include "game/events/steps/Steps.h"

#include <array>
#include <cassert>

namespace hari::events::steps {

namespace {

// The kinds whose behaviour is one of the step's own operations, which scenes may also call.
void dialogue(EventSetting& step) { step.StartDialogue(); }
// The wait runs as a routine, so this returns at once and does not advance the event itself.
void wait(EventSetting& step) { step.startRoutine(step.Waiting()); }
void spawnPrefab(EventSetting& step) { step.SpawnPrefab(0); }
// The argument picks the kind of spawn: 2 when the target is the player, 1 for another object,
// against 0 in spawnPrefab.
void spawnPrefabAtObject(EventSetting& step) { step.SpawnPrefab(step.targetIsPlayer ? 2 : 1); }
void goToEvent(EventSetting& step) { step.GoToEvent(step.intVar); }

void ambientEditor(EventSetting& step) {
    step.SetSkyFog();
    step.NextEvent();
}

void lightEditor(EventSetting& step) {
    step.SetLight();
    step.NextEvent();
}

void screenShake(EventSetting& step) {
    step.ShakeCamera();
    step.NextEvent();
}

constexpr std::size_t kindCount = EnumNames<ParametersType>::names.size();

// In the order of ParametersType.
constexpr std::array<StepRun, kindCount> table{
    dialogue,
    wait,
    spawnPrefab,
    spawnPrefabAtObject,
    goToEvent,
    moveObject,
    moveObjectTowards,
    enableObject,
    disableObject,
    deleteObject,
    playLegacyAnimation,
    playMecanimAnimation,
    controlBoolean,
    controlVariable,
    conditionCheck,
    playBgm,
    playOneShotAudio,
    changeScene,
    setObjectLocation,
    setObjectRotation,
    setObjectAtObjectPosition,
    lookAtTarget,
    stopMovingAndLooking,
    ambientEditor,
    lightEditor,
    fadeImage,
    moveImage,
    screenShake,
    setTimeScale,
    sendMessage,
    breakEvent,
};
// Fails the build when the names and the last enumerator disagree. It does not see the table's
// contents: swapped entries compile, and too few entries leave null pointers at the end.
static_assert(static_cast<std::size_t>(ParametersType::BreakEvent) + 1 == kindCount);

} // namespace

void runStep(EventSetting& step) {
    const auto kind = static_cast<std::size_t>(step.type);
    // A negative type would turn into a huge unsigned index, so one comparison covers both ends of
    // the range.
    assert(kind < table.size() && "a step kind outside ParametersType");
    table[kind](step);
}

void setTimeScale(EventSetting& step) {
    step.world().time.timeScale = step.floatVar3;
    step.NextEvent();
}

// Ends the whole event instead of advancing it; without an activator nothing happens.
void breakEvent(EventSetting& step) {
    if (EventActivator* a = step.activator())
        a->EndEvent();
}

} // namespace hari::events::steps

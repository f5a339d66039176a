/*
 * Runs two clocks side by side: a timer that moves the eye phase on every frame, and a routine
 * that arms a blink at random. onUpdate only sets the phase; onAfterUpdate turns it into a blend
 * shape weight, and only while a blink is armed, so the timer runs on unseen between blinks.
 */
#include "game/wardrobe/Ag001_AutoBlink.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hari::wardrobe {
namespace {

// The half-closed tail of every pass; a fixed share of the pass, unrelated to `threshold`.
constexpr float halfCloseShare = 0.3f;

} // namespace

void Ag001_AutoBlink::onStart() {
    ResetTimer();
    startRoutine(RandomChange());
}

Routine Ag001_AutoBlink::RandomChange() {
    for (;;) {
        const float draw = world().random.value();
        if (!isBlink && draw > threshold)
            isBlink = true;
        co_await seconds(interval);
    }
}

void Ag001_AutoBlink::onUpdate() {
    if (!timerStarted) {
        eyeStatus = Status::Close;
        timerStarted = true;
    }
    timeRemining -= world().time.deltaTime;
    if (timeRemining <= 0.0f) {
        eyeStatus = Status::Open;
        // ResetTimer leaves eyeStatus at Open, so onAfterUpdate still sees that phase in this
        // frame; Close follows with the next onUpdate.
        ResetTimer();
    } else if (timeRemining <= timeBlink * halfCloseShare) {
        // With timeBlink at 0.4 this phase begins once 0.12 s or less is left, after about 0.28 s
        // of closed eyes.
        eyeStatus = Status::HalfClose;
    }
}

void Ag001_AutoBlink::onAfterUpdate() {
    if (!isActive || !isBlink)
        return;
    switch (eyeStatus) {
    case Status::Open:
        SetOpenEyes();
        // Disarming waits for the open weight to be written; ending the blink earlier would leave
        // the lids at their last closed or half-closed weight.
        isBlink = false;
        break;
    case Status::HalfClose: SetHalfCloseEyes(); break;
    case Status::Close: SetCloseEyes(); break;
    }
}

void Ag001_AutoBlink::ResetTimer() {
    timerStarted = false;
    timeRemining = timeBlink;
}

void Ag001_AutoBlink::SetCloseEyes() { setEyelid(ratio_Close); }

void Ag001_AutoBlink::SetHalfCloseEyes() { setEyelid(ratio_HalfClose); }

void Ag001_AutoBlink::SetOpenEyes() { setEyelid(ratio_Open); }

void Ag001_AutoBlink::setEyelid(float weight) {
    if (eyeMeshUsable())
        ref_SMR_EYE_DEF->setWeight(eyelidShape, weight);
}

bool Ag001_AutoBlink::eyeMeshUsable() {
    const BlendShapes* mesh = ref_SMR_EYE_DEF.get();
    // The shape is a zero-based index, so shape 7 needs a mesh with at least 8 weights.
    const bool usable = mesh && mesh->weights.size() > static_cast<std::size_t>(eyelidShape);
    // A blink writes every frame; one line names the fault without flooding the log.
    if (!usable && !faultReported) {
        faultReported = true;
        if (mesh)
            log::error("Ag001_AutoBlink on '{}': the eye mesh '{}' has no blend shape {} (it has {})",
                       gameObject().name, mesh->gameObject().name, eyelidShape, mesh->weights.size());
        else
            log::error("Ag001_AutoBlink on '{}': ref_SMR_EYE_DEF is not set", gameObject().name);
    }
    return usable;
}

} // namespace hari::wardrobe

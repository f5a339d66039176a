/*
 * Plays or stops sound on the step's target. Both entry points share playAudio, which advances the
 * event without waiting for the sound to end.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

namespace {

void playAudio(EventSetting& step, bool oneShot) {
    if (!step.target) {
        log::info("No Audio Source");
        step.NextEvent();
        return;
    }
    // Even a stop adds an AudioSource when the target has none.
    auto& source = step.target->getOrAddComponent<AudioSource>();
    if (oneShot) {
        if (!step.audiClip.empty())
            source.playOneShot(step.audiClip);
    } else if (step.boolVar) {
        source.stop();
    } else {
        // Clip and loop are set before play, so that it starts with this step's sound.
        source.clip = step.audiClip;
        source.loop = step.boolVar2;
        source.play();
    }
    step.NextEvent();
}

} // namespace

void playBgm(EventSetting& step) { playAudio(step, false); }
void playOneShotAudio(EventSetting& step) { playAudio(step, true); }

} // namespace hari::events::steps

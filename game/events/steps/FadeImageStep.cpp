/*
 * Starts a colour fade on the step's image through a FadeImage component on its object, and
 * advances at once without waiting for the fade.
 */
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/events/FadeImage.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void fadeImage(EventSetting& step) {
    if (!step.imageVar) {
        log::info("You didn't assign Image");
        step.NextEvent();
        return;
    }
    GameObject& object = step.imageVar->gameObject();
    // A component left by an earlier fade is reused, so its colours and speed are written anew.
    auto& fade = object.getOrAddComponent<FadeImage>();
    fade.SetFirstColor(step.colorVar);
    fade.startColor = step.colorVar;
    fade.endColor = step.colorVar2;
    fade.lerpSpeed = step.floatVar3;
    fade.fading = true;
    step.NextEvent();
}

} // namespace hari::events::steps

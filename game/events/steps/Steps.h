#pragma once

#include "game/events/EventSetting.h"

namespace hari::events::steps {

/// What a step of one kind does when it runs: each kind's behaviour in a file of its own,
/// chosen by `runStep`.
using StepRun = void (*)(EventSetting& step);

/// Runs `step` as its kind says.
void runStep(EventSetting& step);

void enableObject(EventSetting& step);
void disableObject(EventSetting& step);
void deleteObject(EventSetting& step);
void moveObject(EventSetting& step);
void moveObjectTowards(EventSetting& step);
void playLegacyAnimation(EventSetting& step);
void playMecanimAnimation(EventSetting& step);
void controlBoolean(EventSetting& step);
void controlVariable(EventSetting& step);
void conditionCheck(EventSetting& step);
void playBgm(EventSetting& step);
void playOneShotAudio(EventSetting& step);
void changeScene(EventSetting& step);
void setObjectLocation(EventSetting& step);
void setObjectRotation(EventSetting& step);
void setObjectAtObjectPosition(EventSetting& step);
void lookAtTarget(EventSetting& step);
void stopMovingAndLooking(EventSetting& step);
void fadeImage(EventSetting& step);
void moveImage(EventSetting& step);
void sendMessage(EventSetting& step);
void setTimeScale(EventSetting& step);
void breakEvent(EventSetting& step);

} // namespace hari::events::steps

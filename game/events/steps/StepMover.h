#pragma once

#include "game/events/MovingLookingEvent.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

/// Sets `t` moving with the step's speed, reach and arrival message, towards `destination` or,
/// without one, to the step's position.
MovingLookingEvent& startMoving(EventSetting& step, GameObject& t, GameObject* destination);

/// Advances the event now, or with sendBack when the mover arrives.
void advanceOrAwait(EventSetting& step, MovingLookingEvent& mover);

} // namespace hari::events::steps

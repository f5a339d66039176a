#pragma once

#include "engine/World.h"
#include "game/events/EventActivator.h"
#include "game/events/EventSetting.h"

namespace hari::test {

/// An event whose first step stands for a step that waits (a dialogue line or a move) and
/// whose second step adds one to a shared event variable, so the variable counts how often
/// the waiting step advanced the event.
class CountingEvent {
public:
    static constexpr int counter = 990;

    explicit CountingEvent(World& world) {
        GameObject& event = world.createObject("Event");
        event.addComponent<events::EventActivator>().startCondition = events::StartConditions::None;
        waitingStep = &event.addComponent<events::EventSetting>();
        events::EventSetting& count = event.addComponent<events::EventSetting>();
        count.type = events::ParametersType::ControlVariable;
        count.math = events::IntValueSet::Plus;
        count.intVar = counter;
        count.intVar2 = 1;
        events::EventSetting::globalInt[counter] = 0;
    }

    /// The step the component under test reports to.
    events::EventSetting* waitingStep;

    /// How often the waiting step advanced the event.
    int advances() const { return events::EventSetting::globalInt[counter]; }
};

} // namespace hari::test

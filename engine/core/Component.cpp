/*
 * Passes a component's requests about itself to its owner's host and that host's scheduler, which
 * know the component by its handle. Enabling, sequences and delayed calls depend on `owner`, so
 * the component has to be attached to an object first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeInfo.h"

namespace hari {

// A small component's members share the header's cache line only while the header leaves room.
static_assert(sizeof(Component) <= 48);

// A default handle, as a refused start returns, has no scheduler and does nothing. The pointer is
// not owned, so the scheduler must outlive any use of the handle.
void RoutineHandle::stop() {
    if (scheduler)
        scheduler->stop(id);
}

bool RoutineHandle::isRunning() const { return scheduler && scheduler->isRunning(id); }

void Component::setEnabled(bool value) {
    if (enabled == value)
        return;
    // Set before the host is told, so code run from there sees the new value; on an inactive
    // object only the flag changes.
    enabled = value;
    if (!owner->activeInHierarchy())
        return;
    if (value)
        owner->host().activate(*this);
    else
        owner->host().deactivate(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!owner->activeInHierarchy()) {
        log::error("Cannot start a timed sequence on '{}': the object is inactive", owner->name);
        return {};
    }
    Scheduler& scheduler = owner->host().scheduler();
    return {&scheduler, scheduler.start(std::move(routine), handle())};
}

void Component::stopAllRoutines() { owner->host().scheduler().stopAll(handle()); }

// A rate of 0 stands for a single call, so both forms share the checks below.
void Component::invoke(MessageId name, float delay) { invokeRepeating(name, delay, 0.0f); }

void Component::invokeRepeating(MessageId name, float delay, float rate) {
    // Looked up now, so a wrong name is logged at once rather than after the delay.
    const OperationInfo* op = typeInfo->operation(name);
    if (!op) {
        log::error("Cannot call '{}' on {} of '{}' later: it has no such operation", name.name(), typeInfo->name,
                   owner->name);
        return;
    }
    // A delayed call has no argument to pass, so it is refused now rather than failing each time it fires.
    if (!op->kinds.empty()) {
        log::error("Cannot call '{}' on {} of '{}' later: it takes an argument", name.name(), typeInfo->name,
                   owner->name);
        return;
    }
    owner->host().scheduler().invoke(handle(), name, delay, rate);
}

void Component::cancelInvoke(MessageId name) { owner->host().scheduler().cancelInvokes(handle(), name); }

bool Component::isInvoking(MessageId name) const { return owner->host().scheduler().isInvoking(handle(), name); }

} // namespace hari

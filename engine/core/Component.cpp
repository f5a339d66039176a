#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"

namespace hari {

void RoutineHandle::stop() {
    if (world)
        world->scheduler().stop(id);
}

bool RoutineHandle::isRunning() const { return world && world->scheduler().isRunning(id); }

World& Component::world() const { return owner->world(); }

void Component::setEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    if (!owner->activeInHierarchy())
        return;
    if (value)
        world().activate(*this);
    else
        world().deactivate(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!owner->activeInHierarchy()) {
        log::error("Cannot start a timed sequence on '{}': the object is inactive", owner->name);
        return {};
    }
    World& w = world();
    return {&w, w.scheduler().start(std::move(routine), handle())};
}

void Component::stopAllRoutines() { world().scheduler().stopAll(handle()); }

void Component::invoke(MessageId name, float delay) { invokeRepeating(name, delay, 0.0f); }

void Component::invokeRepeating(MessageId name, float delay, float rate) {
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
    world().scheduler().invoke(handle(), name, delay, rate);
}

void Component::cancelInvoke(MessageId name) { world().scheduler().cancelInvokes(handle(), name); }

bool Component::isInvoking(MessageId name) const { return world().scheduler().isInvoking(handle(), name); }

} // namespace hari

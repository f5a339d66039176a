/*
 * Keeps suspended coroutines and named delayed calls, and continues them once their waits are
 * over. A started routine gets a slot and runs at once; each co_await lands in park, which files
 * its id in a timer heap or a wait list, and runDue or afterPhysicsStep takes it out again. Queues
 * hold ids rather than pointers, so stopping or cancelling leaves stale ids behind that fail their
 * lookup later. Time must be advanced before runDue, because waits parked under the current
 * frameCount are held back.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace hari {

namespace {

// Float frame times summed into a double drift by far less than this; without the margin a
// wait of exactly N frames could end one frame late.
constexpr double dueMargin = 1e-5;

} // namespace

// The promise's scheduler is set by start before the first resume, so it is valid at every
// co_await.
void WaitAwaiter::await_suspend(Routine::Handle h) { h.promise().scheduler->park(h, std::move(wait)); }

Scheduler::Scheduler(const Time& time) : time(time) {}

Scheduler::~Scheduler() {
    for (RoutineEntry& entry : routines)
        if (entry.used)
            entry.frame.destroy();
}

Scheduler::RoutineEntry* Scheduler::find(std::uint64_t id) {
    return const_cast<RoutineEntry*>(std::as_const(*this).find(id));
}

const Scheduler::RoutineEntry* Scheduler::find(std::uint64_t id) const {
    const auto slot = static_cast<std::uint32_t>(id);
    if ((id & callBit) || slot >= routines.size())
        return nullptr;
    const RoutineEntry& entry = routines[slot];
    // A reused slot has a newer generation, so an id kept from an ended routine finds nothing
    // instead of its successor.
    return entry.used && entry.generation == static_cast<std::uint32_t>(id >> 32) ? &entry : nullptr;
}

std::uint64_t Scheduler::start(Routine routine, Handle owner) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(routines.size());
        routines.emplace_back();
    }
    RoutineEntry& entry = routines[slot];
    // Generation 1 in slot 3 gives 0x100000003; the low half indexes the slot, the high half must
    // match its generation.
    const std::uint64_t id = (std::uint64_t{entry.generation} << 32) | slot;
    Routine::Handle frame = routine.release();
    frame.promise().scheduler = this;
    frame.promise().id = id;
    entry.frame = frame;
    entry.owner = owner;
    entry.wait = {};
    entry.parkedFrame = time.frameCount;
    entry.used = true;
    ++running;
    // The routine may start others and grow the slot vector, so `entry` must not be used from here
    // on.
    resume(id);
    return isRunning(id) ? id : 0;
}

// Empties a routine's slot for reuse; the frame is left to the caller.
void Scheduler::release(std::uint64_t id) {
    RoutineEntry& entry = routines[static_cast<std::uint32_t>(id)];
    entry.used = false;
    entry.wait = {};
    entry.frame = {};
    // Generations skip the top bit, so no routine id ever reads as a call's.
    entry.generation = (entry.generation + 1) & 0x7fffffffu;
    // Generation 0 in slot 0 would make id 0, which start returns for a routine that ended at
    // once.
    if (entry.generation == 0)
        entry.generation = 1;
    freeSlots.push_back(static_cast<std::uint32_t>(id));
    --running;
}

void Scheduler::resume(std::uint64_t id) {
    RoutineEntry* entry = find(id);
    if (!entry)
        return;
    Routine::Handle frame = entry->frame;
    // A stack, since a running routine can start another; stop looks here to see which frames it
    // must not destroy.
    executing.push_back(id);
    frame.resume();
    executing.pop_back();
    // A routine stopped while it ran (by deactivating its own object, say) could not be
    // destroyed then; its frame goes now.
    if (!find(id)) {
        frame.destroy();
    } else if (frame.done()) {
        release(id);
        frame.destroy();
    }
}

void Scheduler::stop(std::uint64_t id) {
    RoutineEntry* entry = find(id);
    if (!entry)
        return;
    Routine::Handle frame = entry->frame;
    release(id);
    if (std::find(executing.begin(), executing.end(), id) == executing.end())
        frame.destroy();
}

void Scheduler::stopAll(Handle owner) {
    // Ids are gathered first because destroying a frame runs the destructors of its locals, which
    // may change the slots.
    std::vector<std::uint64_t> ids;
    for (std::size_t slot = 0; slot < routines.size(); ++slot)
        if (routines[slot].used && routines[slot].owner == owner)
            ids.push_back((std::uint64_t{routines[slot].generation} << 32) | slot);
    for (std::uint64_t id : ids)
        stop(id);
}

void Scheduler::invoke(Handle owner, MessageId name, double delay, double repeat) {
    const std::uint64_t id = callBit | nextCall++;
    calls.emplace(id, CallEntry{owner, name, repeat});
    addTimer(scaledTimers, time.time + std::max(delay, 0.0), id);
}

void Scheduler::cancelInvokes(Handle owner, MessageId name) {
    // Only the entry goes; its timer stays queued and runCall ignores it when due. A name of value
    // 0 matches every call of the owner.
    std::erase_if(calls, [&](const auto& item) {
        return item.second.owner == owner && (name.value() == 0 || item.second.name == name);
    });
}

bool Scheduler::isInvoking(Handle owner, MessageId name) const {
    return std::any_of(calls.begin(), calls.end(), [&](const auto& item) {
        return item.second.owner == owner && (name.value() == 0 || item.second.name == name);
    });
}

void Scheduler::forget(Handle owner) {
    stopAll(owner);
    cancelInvokes(owner);
}

void Scheduler::park(Routine::Handle frame, Wait wait) {
    const std::uint64_t id = frame.promise().id;
    // A routine stopped while running still reaches its next co_await; it is not queued, and
    // resume destroys its frame once it has suspended.
    RoutineEntry* found = find(id);
    if (!found)
        return;
    RoutineEntry& entry = *found;
    entry.parkedFrame = time.frameCount;
    switch (wait.kind) {
    case Wait::Kind::Seconds: addTimer(scaledTimers, time.time + wait.amount, id); break;
    case Wait::Kind::RealSeconds: addTimer(realTimers, time.unscaledTime + wait.amount, id); break;
    case Wait::Kind::PhysicsSteps: physicsWaits.push_back(id); break;
    case Wait::Kind::NextFrame:
    case Wait::Kind::Until: frameWaits.push_back(id); break;
    }
    // Moved last, as the switch still reads `wait`; physicsReady and frameReady use the stored
    // copy.
    entry.wait = std::move(wait);
}

void Scheduler::addTimer(TimerQueue& queue, double due, std::uint64_t id) {
    queue.push({due, nextOrder++, id, time.frameCount});
}

void Scheduler::afterPhysicsStep() { runListed(physicsWaits, &Scheduler::physicsReady); }

void Scheduler::runDue() {
    runTimers(scaledTimers, time.time);
    runTimers(realTimers, time.unscaledTime);
    runListed(frameWaits, &Scheduler::frameReady);
}

void Scheduler::runTimers(TimerQueue& queue, double now) {
    later.clear();
    while (!queue.empty() && queue.top().due <= now + dueMargin) {
        const Timer timer = queue.top();
        queue.pop();
        // Nothing parked in this frame resumes in it: a wait always lasts into a later frame.
        if (timer.parkedFrame == time.frameCount) {
            // Set aside until the loop ends; pushed back now, it would be on top again and the
            // loop would not finish.
            later.push_back(timer);
            continue;
        }
        if (timer.id & callBit)
            runCall(timer.id);
        else
            resume(timer.id);
    }
    for (const Timer& timer : later)
        queue.push(timer);
    later.clear();
}

void Scheduler::runCall(std::uint64_t id) {
    auto it = calls.find(id);
    if (it == calls.end())
        return;
    // Copied, and rescheduled or erased before the call, so the called operation can cancel its
    // own repeat or invoke again without disturbing this one.
    const CallEntry entry = it->second;
    if (entry.repeat > 0.0)
        addTimer(scaledTimers, time.time + entry.repeat, id);
    else
        calls.erase(it);
    if (call)
        call(entry.owner, entry.name);
}

void Scheduler::runListed(std::vector<std::uint64_t>& list, bool (Scheduler::*ready)(RoutineEntry&)) {
    if (list.empty())
        return;
    // The lists are kept, not made anew, so a frame with waits allocates nothing.
    std::vector<std::uint64_t> waiting;
    waiting.swap(listed);
    waiting.clear();
    waiting.swap(list);
    std::vector<std::uint64_t> due;
    due.swap(listedDue);
    due.clear();
    // Sorting comes before resuming: routines that park again while running append to `list`,
    // behind those still waiting, and are not tested twice in this pass.
    for (std::uint64_t id : waiting) {
        RoutineEntry* entry = find(id);
        if (!entry)
            continue;
        if ((this->*ready)(*entry))
            due.push_back(id);
        else
            list.push_back(id);
    }
    // A routine stopped by an earlier one in this loop is skipped by resume's lookup.
    for (std::uint64_t id : due)
        resume(id);
    listed.swap(waiting);
    listedDue.swap(due);
}

// Counts down once per step: an amount of 3 goes 2, 1, 0 and resumes after the third step.
bool Scheduler::physicsReady(RoutineEntry& entry) { return --entry.wait.amount <= 0.0; }

bool Scheduler::frameReady(RoutineEntry& entry) {
    if (entry.parkedFrame == time.frameCount)
        return false;
    // An Until wait with an empty condition counts as met.
    return entry.wait.kind == Wait::Kind::NextFrame || !entry.wait.condition || entry.wait.condition();
}

} // namespace hari

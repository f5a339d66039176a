#include "engine/core/Scheduler.h"

#include <algorithm>

namespace hari {

namespace {

// Float frame times summed into a double drift by far less than this; without the margin a
// wait of exactly N frames could end one frame late.
constexpr double dueMargin = 1e-5;

} // namespace

void WaitAwaiter::await_suspend(Routine::Handle h) { h.promise().scheduler->park(h, std::move(wait)); }

Scheduler::Scheduler(const Time& time) : time(time) {}

Scheduler::~Scheduler() {
    for (auto& [id, entry] : routines)
        entry.frame.destroy();
}

std::uint64_t Scheduler::start(Routine routine, Handle owner) {
    const std::uint64_t id = nextId++;
    Routine::Handle frame = routine.release();
    frame.promise().scheduler = this;
    frame.promise().id = id;
    routines.emplace(id, RoutineEntry{frame, owner, {}, time.frameCount});
    resume(id);
    return isRunning(id) ? id : 0;
}

void Scheduler::resume(std::uint64_t id) {
    auto it = routines.find(id);
    if (it == routines.end())
        return;
    Routine::Handle frame = it->second.frame;
    executing.push_back(id);
    frame.resume();
    executing.pop_back();
    // A routine stopped while it ran (by deactivating its own object, say) could not be
    // destroyed then; its frame goes now.
    if (!routines.contains(id)) {
        frame.destroy();
    } else if (frame.done()) {
        routines.erase(id);
        frame.destroy();
    }
}

void Scheduler::stop(std::uint64_t id) {
    auto it = routines.find(id);
    if (it == routines.end())
        return;
    Routine::Handle frame = it->second.frame;
    routines.erase(it);
    if (std::find(executing.begin(), executing.end(), id) == executing.end())
        frame.destroy();
}

void Scheduler::stopAll(Handle owner) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : routines)
        if (entry.owner == owner)
            ids.push_back(id);
    for (std::uint64_t id : ids)
        stop(id);
}

void Scheduler::invoke(Handle owner, MessageId name, double delay, double repeat) {
    const std::uint64_t id = nextId++;
    calls.emplace(id, CallEntry{owner, name, repeat});
    addTimer(scaledTimers, time.time + std::max(delay, 0.0), id);
}

void Scheduler::cancelInvokes(Handle owner, MessageId name) {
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
    auto it = routines.find(id);
    if (it == routines.end())
        return;
    RoutineEntry& entry = it->second;
    entry.parkedFrame = time.frameCount;
    switch (wait.kind) {
    case Wait::Kind::Seconds: addTimer(scaledTimers, time.time + wait.amount, id); break;
    case Wait::Kind::RealSeconds: addTimer(realTimers, time.unscaledTime + wait.amount, id); break;
    case Wait::Kind::PhysicsSteps: physicsWaits.push_back(id); break;
    case Wait::Kind::NextFrame:
    case Wait::Kind::Until: frameWaits.push_back(id); break;
    }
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
    std::vector<Timer> later;
    while (!queue.empty() && queue.top().due <= now + dueMargin) {
        const Timer timer = queue.top();
        queue.pop();
        // Nothing parked in this frame resumes in it: a wait always lasts into a later frame.
        if (timer.parkedFrame == time.frameCount) {
            later.push_back(timer);
            continue;
        }
        if (routines.contains(timer.id))
            resume(timer.id);
        else
            runCall(timer.id);
    }
    for (const Timer& timer : later)
        queue.push(timer);
}

void Scheduler::runCall(std::uint64_t id) {
    auto it = calls.find(id);
    if (it == calls.end())
        return;
    const CallEntry entry = it->second;
    if (entry.repeat > 0.0)
        addTimer(scaledTimers, time.time + entry.repeat, id);
    else
        calls.erase(it);
    if (call)
        call(entry.owner, entry.name);
}

void Scheduler::runListed(std::vector<std::uint64_t>& list, bool (Scheduler::*ready)(RoutineEntry&)) {
    std::vector<std::uint64_t> waiting;
    waiting.swap(list);
    std::vector<std::uint64_t> due;
    for (std::uint64_t id : waiting) {
        auto it = routines.find(id);
        if (it == routines.end())
            continue;
        if ((this->*ready)(it->second))
            due.push_back(id);
        else
            list.push_back(id);
    }
    for (std::uint64_t id : due)
        resume(id);
}

bool Scheduler::physicsReady(RoutineEntry& entry) { return --entry.wait.amount <= 0.0; }

bool Scheduler::frameReady(RoutineEntry& entry) {
    if (entry.parkedFrame == time.frameCount)
        return false;
    return entry.wait.kind == Wait::Kind::NextFrame || !entry.wait.condition || entry.wait.condition();
}

} // namespace hari

#pragma once

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/QuadHeap.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace hari {

/// Owns the running timed sequences and the delayed calls by name, and resumes them when
/// their waits are over. Every item belongs to an owner (a component's handle) and goes with
/// it.
class Scheduler {
public:
    /// Calls the operation `name` of the component behind `owner` (set by the world).
    using Caller = std::function<void(Handle owner, MessageId name)>;

    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void setCaller(Caller caller) { call = std::move(caller); }

    /// Takes over `routine` and runs it up to its first wait; returns its id (0 when it ended
    /// at once).
    std::uint64_t start(Routine routine, Handle owner);
    /// Ends a routine without resuming it.
    void stop(std::uint64_t id);
    /// True while the routine has not ended or been stopped.
    bool isRunning(std::uint64_t id) const { return find(id) != nullptr; }
    /// Ends every routine of `owner`.
    void stopAll(Handle owner);

    /// Calls `name` on `owner` after `delay` seconds of game time, then every `repeat` seconds
    /// when `repeat` is positive.
    void invoke(Handle owner, MessageId name, double delay, double repeat);
    /// Drops the pending calls of `owner`; only those of `name` when it is set.
    void cancelInvokes(Handle owner, MessageId name = {});
    /// True when `owner` has a pending call of `name` (any name when unset).
    bool isInvoking(Handle owner, MessageId name = {}) const;
    /// Drops everything `owner` has pending.
    void forget(Handle owner);

    /// Parks a suspended routine (called by its awaiter).
    void park(Routine::Handle frame, Wait wait);

    /// Resumes routines waiting for a physics step, after each step.
    void afterPhysicsStep();
    /// Resumes routines and runs delayed calls that are due, once per frame.
    void runDue();

    /// Routines alive now.
    std::size_t routineCount() const { return running; }

private:
    // Routines live in slots reused as they end, and a routine's id is its slot and the
    // slot's generation: finding one is an index, not a hash lookup, in a frame where
    // thousands of waits end.
    struct RoutineEntry {
        Routine::Handle frame;
        Handle owner;
        Wait wait;
        std::int64_t parkedFrame = 0;
        std::uint32_t generation = 1;
        bool used = false;
    };
    struct CallEntry {
        Handle owner;
        MessageId name;
        double repeat = 0.0;
    };
    struct Timer {
        double due;
        std::uint64_t order;
        std::uint64_t id;
        std::int64_t parkedFrame;
    };
    // Timers due at the same moment come out in the order they were set.
    struct TimerEarlier {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        }
    };
    using TimerQueue = QuadHeap<Timer, TimerEarlier>;

    /// Ids of delayed calls have this bit set; routine ids never do.
    static constexpr std::uint64_t callBit = std::uint64_t{1} << 63;

    RoutineEntry* find(std::uint64_t id);
    const RoutineEntry* find(std::uint64_t id) const;
    void release(std::uint64_t id);
    void resume(std::uint64_t id);
    void runTimers(TimerQueue& queue, double now);
    void runCall(std::uint64_t id);
    void runListed(std::vector<std::uint64_t>& list, bool (Scheduler::*ready)(RoutineEntry&));
    bool physicsReady(RoutineEntry& entry);
    bool frameReady(RoutineEntry& entry);
    void addTimer(TimerQueue& queue, double due, std::uint64_t id);

    const Time& time;
    Caller call;
    std::uint64_t nextCall = 1;
    std::uint64_t nextOrder = 1;
    std::vector<std::uint64_t> executing;
    std::vector<RoutineEntry> routines;
    std::vector<std::uint32_t> freeSlots;
    std::size_t running = 0;
    std::vector<Timer> later;
    std::vector<std::uint64_t> listed;
    std::vector<std::uint64_t> listedDue;
    std::unordered_map<std::uint64_t, CallEntry> calls;
    TimerQueue scaledTimers;
    TimerQueue realTimers;
    std::vector<std::uint64_t> frameWaits;
    std::vector<std::uint64_t> physicsWaits;
};

} // namespace hari

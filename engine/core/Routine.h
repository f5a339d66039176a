#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace hari {

class Scheduler;

/// A timed sequence: a coroutine owned by a component and resumed by the frame loop.
/// Created suspended; Component::startRoutine hands it to the scheduler, which runs it at once
/// up to its first wait.
class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            frame = std::exchange(other.frame, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() { return std::exchange(frame, {}); }

private:
    explicit Routine(Handle h) : frame(h) {}
    void reset() {
        if (frame)
            frame.destroy();
        frame = {};
    }
    Handle frame;
};

/// What a suspended routine waits for.
struct Wait {
    enum class Kind { Seconds, RealSeconds, NextFrame, PhysicsSteps, Until };
    Kind kind = Kind::NextFrame;
    double amount = 0.0;
    std::function<bool()> condition;
};

/// Awaitable that parks a routine with the scheduler until its wait is over.
struct WaitAwaiter {
    Wait wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits `s` seconds of scaled game time (never less than to the next frame).
inline WaitAwaiter seconds(float s) { return {{Wait::Kind::Seconds, s, {}}}; }
/// Waits `s` real seconds, unaffected by the time scale.
inline WaitAwaiter realSeconds(float s) { return {{Wait::Kind::RealSeconds, s, {}}}; }
/// Waits until the next frame's sequence phase.
inline WaitAwaiter nextFrame() { return {{Wait::Kind::NextFrame, 0.0, {}}}; }
/// Waits for `n` physics steps to pass.
inline WaitAwaiter physicsSteps(int n) { return {{Wait::Kind::PhysicsSteps, static_cast<double>(n), {}}}; }
/// Waits until `condition` holds, tested once per frame from the next frame on.
inline WaitAwaiter until(std::function<bool()> condition) { return {{Wait::Kind::Until, 0.0, std::move(condition)}}; }

} // namespace hari

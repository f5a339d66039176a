#pragma once

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectHost.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

namespace hari {

class Collider;
class Scheduler;
class GameObject;
class Gui;
class World;
struct Collision;
struct TypeInfo;

/// A stopped-or-running timed sequence started by a component.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Scheduler* scheduler, std::uint64_t id) : scheduler(scheduler), id(id) {}

    /// Ends the sequence without resuming it; nothing when it already ended.
    void stop();
    /// True while the sequence has not ended or been stopped.
    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }

private:
    Scheduler* scheduler = nullptr;
    std::uint64_t id = 0;
};

/// Base of every component. The frame loop calls the hooks below; each is optional.
/// Components are allocated on a cache line of their own, and what every hook pass reads (the
/// object header, the flags and the world) takes the first 48 bytes of it: the members of a
/// small component share that line, so a pass over thousands of them touches one line each.
/// The class itself is not over-aligned, which would round its size up to the whole line and
/// push every member of a derived class onto the next one.
class Component : public Object {
public:
    static constexpr std::size_t cacheLine = 64;

    Component() = default;
    ~Component() override = default;

    static void* operator new(std::size_t size) { return ::operator new (size, std::align_val_t{cacheLine}); }
    static void operator delete(void* memory) { ::operator delete (memory, std::align_val_t{cacheLine}); }

    /// Once, when the component is created, or when its object is first activated.
    virtual void onCreate() {}
    /// Whenever the component becomes enabled on an active object.
    virtual void onEnable() {}
    /// Once, before its first physics step or update.
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onPhysicsStep() {}
    /// After every component's update and the sequences of the frame.
    virtual void onAfterUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    virtual void onCollisionEnter(Collision& collision) { (void)collision; }
    virtual void onGui(Gui& gui) { (void)gui; }

    /// The object this component belongs to.
    GameObject& gameObject() const { return *owner; }
    /// The world of this component's object (defined with World).
    inline World& world() const;
    /// The world as the object model and the subsystems see it.
    ObjectHost& host() const { return *home; }
    /// The services of the world, for the subsystems' components below it.
    const WorldServices& services() const { return home->services(); }
    /// The reflected description of this component's class.
    const TypeInfo& type() const { return *typeInfo; }

    bool isEnabled() const { return enabled; }
    /// Enables or disables the component, with onEnable/onDisable when its object is active.
    void setEnabled(bool value);
    /// True when enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return live; }

    /// Starts a timed sequence owned by this component. A component of an inactive object
    /// cannot start one: the call is logged and the sequence dropped.
    RoutineHandle startRoutine(Routine routine);
    /// Ends every sequence of this component.
    void stopAllRoutines();
    /// Calls this component's operation `name` after `delay` seconds.
    void invoke(MessageId name, float delay);
    /// Calls this component's operation `name` after `delay` seconds, then every `rate`.
    void invokeRepeating(MessageId name, float delay, float rate);
    /// Drops pending delayed calls, of `name` only when it is given.
    void cancelInvoke(MessageId name = {});
    bool isInvoking(MessageId name = {}) const;

private:
    friend class GameObject;
    friend class HookRuns;
    friend class World;

    bool live = false;
    bool started = false;
    bool enabled = true;
    bool created = false;
    bool queuedToStart = false;
    bool destroying = false;
    // Live and started: the one flag the per-frame passes test.
    bool runsHooks = false;
    // The owner's world, kept here too: hooks read the frame time through it every frame,
    // and going through the owner would touch a second object for each component.
    ObjectHost* home = nullptr;
    GameObject* owner = nullptr;
    const TypeInfo* typeInfo = nullptr;
};

} // namespace hari

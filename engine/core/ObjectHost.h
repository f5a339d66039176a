#pragma once

namespace hari {

class Component;
class Scheduler;

/// What objects and components ask of the world that holds them: hook registration, the
/// enable and disable passes and the scheduler of timed sequences. The world implements it,
/// so the object model reaches the world without depending on anything built above it.
class ObjectHost {
public:
    virtual Scheduler& scheduler() = 0;

protected:
    ~ObjectHost() = default;

private:
    friend class Component;
    friend class GameObject;

    virtual void componentAdded(Component& component) = 0;
    virtual void activate(Component& component) = 0;
    virtual void deactivate(Component& component) = 0;
};

} // namespace hari

#pragma once

#include "engine/core/Math.h"
#include "engine/core/Message.h"
#include "engine/core/WorldServices.h"

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace hari {

class Advertising;
class Camera;
class Component;
class GameObject;
class Scheduler;
class Widget;

/// What objects and components ask of the world that holds them: hook registration, the
/// enable and disable passes, the scheduler of timed sequences, the objects and messages
/// between them, and the services the world composes. The world implements it, so the object
/// model and the subsystems reach the world without depending on anything built above them.
class ObjectHost {
public:
    virtual Scheduler& scheduler() = 0;
    /// The services of the world; set by the world as it is made.
    const WorldServices& services() const {
        assert(shared && "the world sets its services as it is made");
        return *shared;
    }
    /// The advertising package, which the application may replace.
    virtual Advertising& ads() = 0;
    /// The world's one T, made on first use and destroyed with the world: what a whole world
    /// shares (a freeze count, the models read so far), which a static would share between
    /// worlds and keep past their end.
    template <typename T>
    T& state() const {
        std::shared_ptr<void>& slot = states[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    /// A new active root object (or child of `parent`) in the world.
    virtual GameObject& createObject(std::string name = "GameObject", GameObject* parent = nullptr) = 0;
    /// A copy of `source` and its hierarchy, placed at the given world position and rotation
    /// (the source's own when left out) under `parent`. `prepare` sees the placed copy before
    /// it joins the world, so before any of its hooks.
    virtual GameObject& instantiate(const GameObject& source, std::optional<math::Vec3> position = {},
                                    std::optional<math::Quat> rotation = {}, GameObject* parent = nullptr,
                                    const std::function<void(GameObject& copy)>& prepare = {}) = 0;
    /// Takes over objects built outside the world (a loaded scene), in order, and activates
    /// them.
    virtual void adopt(std::vector<std::unique_ptr<GameObject>> objects) = 0;
    /// Destroys every object not marked dontDestroyOnLoad, at once (scene replacement).
    virtual void clearScene() = 0;

    /// Every object in scene order (templates are not in the world).
    virtual const std::vector<std::unique_ptr<GameObject>>& objects() const = 0;
    /// Object (active or not) with scene id `id`, or null.
    virtual GameObject* findById(std::string_view id) const = 0;
    /// First component of type T on an active object, in scene order.
    template <typename T>
    T* findObjectOfType() const;
    template <typename T>
    std::vector<T*> findObjectsOfType() const;
    /// The first active, enabled camera with `main` set.
    virtual Camera* mainCamera() const = 0;
    /// The live widgets in scene order.
    virtual const std::vector<Widget*>& liveWidgets() const = 0;

    /// Calls operation `name` on every component of `object` that has it, in component
    /// order. No receiver is not an error; arguments that do not fit are logged.
    virtual void sendMessage(GameObject& object, MessageId name, const Args& args = {}) = 0;
    /// Calls operation `name` of one component; false (with an error logged) when the
    /// component has no such operation or the arguments do not fit.
    virtual bool call(Component& component, MessageId name, const Args& args = {}) = 0;

protected:
    ~ObjectHost() = default;

    const WorldServices* shared = nullptr;

private:
    // Outlives the world's objects, which may still read their state as they are destroyed.
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> states;

    friend class Component;
    friend class GameObject;

    virtual void componentAdded(Component& component) = 0;
    virtual void activate(Component& component) = 0;
    virtual void deactivate(Component& component) = 0;
};

} // namespace hari

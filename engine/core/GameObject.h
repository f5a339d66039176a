#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectHost.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace hari {

class World;
struct TypeInfo;

/// A scene object: name, tag, own active flag, transform and an ordered list of components.
/// Active in the hierarchy means its own flag and every ancestor's are set (and it belongs to
/// the world, not to a template or a scene still being loaded).
class GameObject final : public Object {
    // What a message and the active checks read comes first, so that with the object placed on
    // a cache line of its own it all shares one line with the object header: a message to
    // thousands of objects then touches one line of each besides its component.
    ObjectHost* home;
    std::vector<std::unique_ptr<Component>> parts;
    // The first of parts, kept beside the list: most objects have one component, and a message
    // to such an object then reads no second allocation to find it.
    Component* firstPart = nullptr;
    bool selfActive = true;
    bool hierarchyActive = false;
    bool inWorld = false;
    bool destroying = false;

public:
    static void* operator new(std::size_t size) {
        return ::operator new (size, std::align_val_t{Component::cacheLine});
    }
    static void operator delete(void* memory) { ::operator delete (memory, std::align_val_t{Component::cacheLine}); }

    explicit GameObject(ObjectHost& host, std::string name = "GameObject");
    ~GameObject() override;

    /// The id the scene file gave it, or a generated one for objects made at run time.
    std::string id;
    std::string name;
    std::string tag = "Untagged";

    /// The world this object belongs to (defined with World, which every user of it includes).
    inline World& world() const;
    /// The world as the object model sees it.
    ObjectHost& host() const { return *home; }

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    /// Switches the own active flag; components below get onEnable/onDisable, and the timed
    /// sequences of every object that goes inactive end.
    void setActive(bool value);

    /// Transform in the parent's space.
    math::Vec3 localPosition{0.0f};
    math::Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    math::Vec3 localScale{1.0f};

    math::Vec3 position() const;
    void setPosition(const math::Vec3& world);
    math::Quat rotation() const;
    void setRotation(const math::Quat& world);
    /// World rotation as Euler degrees, each 0..360.
    math::Vec3 eulerAngles() const;
    void setEulerAngles(const math::Vec3& degrees);
    math::Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const math::Vec3& degrees);
    math::Vec3 lossyScale() const;
    math::Vec3 forward() const;
    math::Vec3 right() const;
    math::Vec3 up() const;
    /// Turns the object so that +Z faces `target`.
    void lookAt(const math::Vec3& target, const math::Vec3& worldUp = math::up);
    /// Point from this object's space to world space, and back.
    math::Vec3 transformPoint(const math::Vec3& local) const;
    math::Vec3 inverseTransformPoint(const math::Vec3& world) const;

    GameObject* parent() const { return above.get(); }
    /// Re-parents under `parent` (null for the root). With `keepWorld` the world placement is
    /// kept; otherwise the local one is. Parenting under a descendant is refused with an error.
    bool setParent(GameObject* parent, bool keepWorld = true);
    const std::vector<Ref<GameObject>>& children() const { return kids; }
    /// The topmost ancestor (itself for a root).
    GameObject& root();
    /// A descendant by a slash path of names ("Body/Head"), or null.
    GameObject* find(std::string_view path) const;

    /// Adds a component of type T; on an active object its onCreate and onEnable run at once.
    template <typename T>
    T& addComponent();
    /// Adds a component by its reflected type.
    Component& addComponent(const TypeInfo& type);
    /// The first component of type T, added when the object has none.
    template <typename T>
    T& getOrAddComponent();

    template <typename T>
    T* getComponent() const;
    template <typename T>
    std::vector<T*> getComponents() const;
    /// First component of type T here or in any descendant (inactive ones included when asked).
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* getComponentInParent() const;
    Component* getComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return parts; }

    /// Keeps this root object alive when the scene is replaced.
    bool dontDestroyOnLoad = false;
    bool isDestroying() const { return destroying; }

private:
    friend class World;

    void refreshActive(bool parentActive);
    /// Sets the hierarchy flag here and below and lists, parents first, the objects whose flag
    /// changed; no hook runs.
    void markActive(bool parentActive, std::vector<GameObject*>& changed);
    /// Runs the enable or disable hooks of the components of `changed` for the flag each
    /// object has now.
    static void applyActive(const std::vector<GameObject*>& changed);
    math::Vec3 parentPosition() const;
    math::Quat parentRotation() const;
    math::Vec3 parentScale() const;

    Ref<GameObject> above;
    std::vector<Ref<GameObject>> kids;
};

} // namespace hari

#include "engine/core/GameObject.inl"

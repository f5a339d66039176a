/*
 * Keeps a tree of scene objects, each storing its transform relative to its parent, so world
 * placement is worked out on demand by climbing the parent links. Whether an object is active in
 * the tree is cached instead and must be pushed down again after a switch or a re-parenting:
 * refreshActive first flips the flags of the subtree, then has the host run the hooks of the
 * objects that changed. Components are owned by their object, and the host is told of a new one
 * only while that object is in the world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>

namespace hari {

// Starts outside the world, so setActive just records the own flag until inWorld is set:
// markActive works out false and finds no change.
GameObject::GameObject(ObjectHost& host, std::string objectName) : home(&host), name(std::move(objectName)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool value) {
    if (selfActive == value)
        return;
    selfActive = value;
    refreshActive(parent() ? parent()->activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    std::vector<GameObject*> changed;
    markActive(parentActive, changed);
    applyActive(changed);
}

// Every flag below is set before the first hook runs, so hooks see the hierarchy as it ends
// up: a parent's onCreate finds the components of its children.
void GameObject::markActive(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = inWorld && !destroying && selfActive && parentActive;
    // Children depend on this object only through the flag passed down, so an unchanged flag ends
    // the descent; switching a child under an inactive parent runs no hooks.
    if (now == hierarchyActive)
        return;
    hierarchyActive = now;
    changed.push_back(this);
    for (const Ref<GameObject>& child : kids)
        if (child)
            child->markActive(now, changed);
}

void GameObject::applyActive(const std::vector<GameObject*>& changed) {
    // Hooks may add components or switch objects again; walk by index and follow each flag as
    // it is now (a nested switch has already run the hooks of its own change).
    for (GameObject* object : changed)
        for (std::size_t i = 0; i < object->parts.size(); ++i) {
            if (object->hierarchyActive)
                object->home->activate(*object->parts[i]);
            else
                object->home->deactivate(*object->parts[i]);
        }
}

math::Vec3 GameObject::parentPosition() const { return parent() ? parent()->position() : math::Vec3(0.0f); }
math::Quat GameObject::parentRotation() const { return parent() ? parent()->rotation() : math::Quat(1, 0, 0, 0); }
math::Vec3 GameObject::parentScale() const { return parent() ? parent()->lossyScale() : math::Vec3(1.0f); }

// Recurses to the root through transformPoint, which climbs again for rotation and scale, so the
// cost grows with the square of the depth.
math::Vec3 GameObject::position() const { return parent() ? parent()->transformPoint(localPosition) : localPosition; }

void GameObject::setPosition(const math::Vec3& world) {
    localPosition = parent() ? parent()->inverseTransformPoint(world) : world;
}

math::Quat GameObject::rotation() const { return parentRotation() * localRotation; }

void GameObject::setRotation(const math::Quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left; normalising
    // keeps rounding errors from building up.
    localRotation = glm::normalize(glm::inverse(parentRotation()) * world);
}

math::Vec3 GameObject::eulerAngles() const { return math::toEuler(rotation()); }
void GameObject::setEulerAngles(const math::Vec3& degrees) { setRotation(math::fromEuler(degrees)); }
math::Vec3 GameObject::localEulerAngles() const { return math::toEuler(localRotation); }
void GameObject::setLocalEulerAngles(const math::Vec3& degrees) { localRotation = math::fromEuler(degrees); }
math::Vec3 GameObject::lossyScale() const { return parentScale() * localScale; }
math::Vec3 GameObject::forward() const { return rotation() * math::forward; }
math::Vec3 GameObject::right() const { return rotation() * math::right; }
math::Vec3 GameObject::up() const { return rotation() * math::up; }

void GameObject::lookAt(const math::Vec3& target, const math::Vec3& worldUp) {
    const math::Vec3 direction = target - position();
    // A target at the object's own position gives no direction, and lookRotation would answer
    // identity; the present rotation is kept instead.
    if (glm::length(direction) > 1e-6f)
        setRotation(math::lookRotation(direction, worldUp));
}

math::Vec3 GameObject::transformPoint(const math::Vec3& local) const {
    // Scale, then rotate, then move: at (10, 0, 0), unrotated with scale 2, local (1, 0, 0)
    // becomes (12, 0, 0).
    return position() + rotation() * (lossyScale() * local);
}

math::Vec3 GameObject::inverseTransformPoint(const math::Vec3& world) const {
    const math::Vec3 scale = lossyScale();
    const math::Vec3 rotated = glm::inverse(rotation()) * (world - position());
    // An axis scaled to zero cannot be undone; 0 stands in, so the division yields no infinity or
    // NaN.
    return {scale.x != 0 ? rotated.x / scale.x : 0.0f, scale.y != 0 ? rotated.y / scale.y : 0.0f,
            scale.z != 0 ? rotated.z / scale.z : 0.0f};
}

bool GameObject::setParent(GameObject* newParent, bool keepWorld) {
    // The climb starts at newParent itself, so an object is also refused as its own parent, before
    // anything has changed.
    for (GameObject* at = newParent; at; at = at->parent())
        if (at == this) {
            log::error("Cannot parent '{}' under '{}': that is inside it", name, newParent->name);
            return false;
        }
    // Read before the link changes, since these getters go through parent().
    const math::Vec3 worldPosition = position();
    const math::Quat worldRotation = rotation();
    const math::Vec3 worldScale = lossyScale();
    if (GameObject* old = parent())
        std::erase_if(old->kids, [this](const Ref<GameObject>& k) { return k.get() == this; });
    above = newParent;
    if (newParent)
        newParent->kids.emplace_back(this);
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // World scale 6 under a parent of scale 2 gives local scale 3.
        const math::Vec3 ps = parentScale();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                      ps.z != 0 ? worldScale.z / ps.z : 0.0f};
    }
    // Comes last because hooks may run here and must see the finished link and placement.
    refreshActive(newParent ? newParent->activeInHierarchy() : true);
    return true;
}

GameObject& GameObject::root() {
    GameObject* at = this;
    while (at->parent())
        at = at->parent();
    return *at;
}

GameObject* GameObject::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const Ref<GameObject>& child : kids) {
        // Siblings may share a name: for "A/B", an A without a B is passed over and the next A is
        // tried.
        if (!child || child->name != head)
            continue;
        if (slash == std::string_view::npos)
            return child.get();
        if (GameObject* deeper = child->find(path.substr(slash + 1)))
            return deeper;
    }
    return nullptr;
}

Component& GameObject::addComponent(const TypeInfo& type) {
    assert(type.create && "abstract component types cannot be added");
    std::unique_ptr<Component> part = type.create();
    part->owner = this;
    part->home = home;
    part->typeInfo = &type;
    // Stays valid after the move and when parts regrows, as the component keeps its own
    // allocation.
    Component& added = *part;
    parts.push_back(std::move(part));
    firstPart = parts.front().get();
    if (inWorld)
        home->componentAdded(added);
    return added;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& part : parts)
        if (type.isInstance(*part))
            return part.get();
    return nullptr;
}

} // namespace hari

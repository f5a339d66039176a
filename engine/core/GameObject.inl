#pragma once

#include "engine/core/TypeBuilder.h"

#include <unordered_map>

namespace hari {

template <typename T>
T& GameObject::addComponent() {
    return static_cast<T&>(addComponent(typeOf<T>()));
}

template <typename T>
T& GameObject::getOrAddComponent() {
    if (T* found = getComponent<T>())
        return *found;
    return addComponent<T>();
}

// `part` as a T, or null. A component's class is known by its TypeInfo (one for each class),
// so whether a class is a T is asked of the language once and then remembered: a cast that
// fails compares class names as strings, and every frame asks every object, joints included,
// for its renderers, lights and cameras. Remembered per thread, as a background read may make
// components too.
// The last class met is kept apart, since runs of one class (a figure's joints) are common.
template <typename T>
T* componentAs(Component* part) {
    thread_local std::unordered_map<const TypeInfo*, bool> isT;
    thread_local const TypeInfo* lastType = nullptr;
    thread_local bool lastIsT = false;
    const TypeInfo* type = &part->type();
    if (type != lastType) {
        auto known = isT.find(type);
        if (known == isT.end())
            known = isT.emplace(type, dynamic_cast<T*>(part) != nullptr).first;
        lastType = type;
        lastIsT = known->second;
    }
    return lastIsT ? dynamic_cast<T*>(part) : nullptr;
}

template <typename T>
T* GameObject::getComponent() const {
    for (const auto& part : parts)
        if (T* match = componentAs<T>(part.get()))
            return match;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& part : parts)
        if (T* match = componentAs<T>(part.get()))
            found.push_back(match);
    return found;
}

template <typename T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !hierarchyActive)
        return nullptr;
    if (T* here = getComponent<T>())
        return here;
    for (const Ref<GameObject>& child : kids)
        if (T* below = child ? child->getComponentInChildren<T>(includeInactive) : nullptr)
            return below;
    return nullptr;
}

template <typename T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* at = this; at; at = at->parent())
        if (T* match = at->getComponent<T>())
            return match;
    return nullptr;
}

} // namespace hari

namespace hari {

template <typename T>
T* ObjectHost::findObjectOfType() const {
    for (const auto& object : objects())
        if (object->activeInHierarchy())
            if (T* match = object->getComponent<T>())
                return match;
    return nullptr;
}

template <typename T>
std::vector<T*> ObjectHost::findObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& object : objects())
        if (object->activeInHierarchy())
            for (const auto& part : object->components())
                if (T* match = componentAs<T>(part.get()))
                    found.push_back(match);
    return found;
}

} // namespace hari

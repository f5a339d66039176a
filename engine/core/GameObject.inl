#pragma once

#include "engine/core/TypeBuilder.h"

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

template <typename T>
T* GameObject::getComponent() const {
    for (const auto& part : parts)
        if (auto* match = dynamic_cast<T*>(part.get()))
            return match;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& part : parts)
        if (auto* match = dynamic_cast<T*>(part.get()))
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
            for (T* match : object->getComponents<T>())
                found.push_back(match);
    return found;
}

} // namespace hari

#pragma once

#include "engine/core/Math.h"

#include <glm/geometric.hpp>

namespace hari::events {

/// `current` moved toward `target` by at most `maxStep`, landing exactly on the target when it
/// is nearer than that.
template <int N>
glm::vec<N, float> moveTowards(const glm::vec<N, float>& current, const glm::vec<N, float>& target, float maxStep) {
    const glm::vec<N, float> gap = target - current;
    const float distance = glm::length(gap);
    if (distance == 0.0f || distance <= maxStep)
        return target;
    return current + gap / distance * maxStep;
}

} // namespace hari::events

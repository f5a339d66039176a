/*
 * Writes one blend-shape weight in place, storing the value without clamping it; the array is
 * never resized here, so its length bounds the index.
 */
#include "engine/render/BlendShapes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hari {

void BlendShapes::setWeight(int index, float value) {
    if (index < 0 || static_cast<std::size_t>(index) >= weights.size()) {
        log::warning("BlendShapes of '{}' has no blend shape {} (it has {})", gameObject().name, index, weights.size());
        return;
    }
    weights[static_cast<std::size_t>(index)] = value;
}

} // namespace hari

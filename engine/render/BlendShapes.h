#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace hari {

/// The blend-shape weights of a deformable mesh, one per shape, on a 0 … 100 scale.
class BlendShapes final : public Component {
public:
    std::vector<float> weights;

    /// Sets the weight of shape `index`; an index the mesh does not have is logged and ignored.
    void setWeight(int index, float value);

    static void describe(TypeBuilder<BlendShapes>& t) {
        t.field("weights", &BlendShapes::weights).operation("SetWeight", &BlendShapes::setWeight);
    }
};

} // namespace hari

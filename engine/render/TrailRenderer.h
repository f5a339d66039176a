#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari {

/// A ribbon left behind its moving object; it draws only while the component is enabled.
class TrailRenderer final : public Component {
public:
    /// Seconds a point of the trail lasts.
    float time = 0.5f;
    /// Width of the ribbon in world units.
    float width = 0.1f;

    static void describe(TypeBuilder<TrailRenderer>& t) {
        t.field("time", &TrailRenderer::time).field("width", &TrailRenderer::width);
    }
};

} // namespace hari

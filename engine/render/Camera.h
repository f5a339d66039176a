#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari {

/// A viewpoint; the first active camera with `main` set is the one the screen shows.
class Camera final : public Component {
public:
    bool main = false;
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    static void describe(TypeBuilder<Camera>& t) {
        t.field("main", &Camera::main)
            .field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip);
    }
};

} // namespace hari

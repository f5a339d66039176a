#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace hari::events {

/// Slides and resizes the screen widget of its object toward a target layout at fixed pixel
/// speeds. It never stops by itself: on arrival the widget just stays at its target.
class MoveImage final : public Component {
public:
    /// The anchored position moves toward `destinationPosition`.
    bool onMoving = false;
    /// The size moves toward `size`.
    bool onScaling = false;
    /// Target anchored position in x and y; a non-zero z counts in the distance.
    math::Vec3 destinationPosition{0.0f};
    /// Target size in pixels.
    math::Vec2 size{100.0f, 100.0f};
    /// Pixels per second of the slide.
    float speed = 5.0f;
    /// Pixels per second of the resize.
    float scalingSpeed = 5.0f;

    /// One frame of sliding and resizing.
    void onUpdate() override;

    static void describe(TypeBuilder<MoveImage>& t) {
        t.field("onMoving", &MoveImage::onMoving)
            .field("onScaling", &MoveImage::onScaling)
            .field("destinationPosition", &MoveImage::destinationPosition)
            .field("size", &MoveImage::size)
            .field("speed", &MoveImage::speed)
            .field("scalingSpeed", &MoveImage::scalingSpeed);
    }
};

} // namespace hari::events

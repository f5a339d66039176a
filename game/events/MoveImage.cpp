#include "game/events/MoveImage.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/events/MoveTowards.h"

namespace hari::events {

void MoveImage::onUpdate() {
    RectLayout& rect = rectOf(gameObject());
    const float dt = world().time.deltaTime;
    if (onMoving) {
        // The slide runs in three dimensions so that a z left in the target still counts.
        const math::Vec3 from{rect.anchoredPosition, 0.0f};
        const math::Vec3 to = moveTowards(from, destinationPosition, speed * dt);
        rect.anchoredPosition = math::Vec2(to);
    }
    if (onScaling)
        rect.size = moveTowards(rect.size, size, scalingSpeed * dt);
}

} // namespace hari::events

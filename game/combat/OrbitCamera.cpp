#include "game/combat/OrbitCamera.h"

#include "engine/World.h"
#include "game/events/EventFreeze.h"

#include <optional>

namespace hari::combat {

namespace {
/// How far in front of a wall the camera stays.
constexpr float wallGap = 0.28f;
/// Mouse movement turns the camera by this factor per frame, whatever the frame time, so the
/// turn follows the hand rather than the clock.
constexpr float turnStep = 0.02f;
constexpr float zoomRate = 5.0f;
} // namespace

void OrbitCamera::onStart() {
    // x is the angle about the vertical axis and y the pitch, hence their swapped order in
    // fromEuler.
    x = gameObject().eulerAngles().y;
    y = 30.0f;
}

void OrbitCamera::onAfterUpdate() {
    if (!target || freeze)
        return;
    orbit();
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const math::Quat rotation = math::fromEuler({y, x, 0.0f});
    zoom();
    const math::Vec3 focus = target->position();
    GameObject& self = gameObject();
    self.setRotation(rotation);
    self.setPosition(rotation * math::Vec3(0.0f, 0.0f, -distance) + focus);
    keepInFrontOfWall(focus, rotation);
}

void OrbitCamera::orbit() {
    const Input& input = world().input;
    if (!input.getButton("Fire2") || events::EventFreeze::of(world()).active())
        return;
    x += input.getAxis("Mouse X") * xSpeed * distance * turnStep;
    y -= input.getAxis("Mouse Y") * ySpeed * turnStep;
}

void OrbitCamera::zoom() {
    distance -= zoomRate * world().input.getAxis("Mouse ScrollWheel");
    if (distance < distanceMin)
        distance = distanceMin;
    else if (distance > distanceMax)
        distance = distanceMax;
}

void OrbitCamera::keepInFrontOfWall(const math::Vec3& focus, const math::Quat& rotation) {
    GameObject& self = gameObject();
    // Trigger volumes mark places, not things: one in the way must not let the camera through
    // the wall behind it.
    const std::optional<RaycastHit> hit =
        world().physics().linecast(focus, self.position(), QueryFilter{.hitTriggers = false});
    if (!hit || hit->tag() != "Wall")
        return;
    const float d = glm::distance(focus, hit->point) - wallGap;
    self.setPosition(focus - d * (rotation * math::forward));
}

void OrbitCamera::SetNewTarget(GameObject* t) { target = t; }

// Takes off or adds one full turn at most before limiting: 400 becomes 40, then min and max apply.
float OrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f)
        angle += 360.0f;
    if (angle > 360.0f)
        angle -= 360.0f;
    if (angle < min)
        return min;
    if (angle > max)
        return max;
    return angle;
}

} // namespace hari::combat

#include "game/world/LookAtPlayer.h"

#include "engine/World.h"
#include "engine/core/Time.h"

namespace hari::world {

namespace {
/// Share of the remaining turn made per second of physics time when turning gradually.
constexpr float smoothTurnRate = 4.0f;
} // namespace

void LookAtPlayer::onStart() {
    if (detachOnStart) {
        parent = gameObject().parent();
        gameObject().setParent(nullptr, true);
    }
    cameraMain = world().findWithTag("Player");
}

void LookAtPlayer::onPhysicsStep() {
    GameObject& self = gameObject();
    if (alignUp && parent)
        self.setPosition(parent->position() + math::Vec3(0.0f, height, 0.0f));
    if (cameraMain)
        face(cameraMain->position());
}

void LookAtPlayer::face(const math::Vec3& target) {
    GameObject& self = gameObject();
    const math::Vec3 flat(target.x - self.position().x, 0.0f, target.z - self.position().z);
    // Straight above or below there is no heading to face; turning to the world's north
    // instead would spin the object for nothing.
    if (glm::length(flat) <= 0.0f)
        return;
    const math::Quat look = math::lookRotation(flat);
    if (useSmothRotation) {
        self.setRotation(math::slerp(self.rotation(), look, Time::fixedDeltaTime * smoothTurnRate));
        const math::Vec3 now = self.eulerAngles();
        self.setEulerAngles({justY ? 0.0f : now.x, now.y, 0.0f});
    } else {
        const math::Vec3 looking = math::toEuler(look);
        self.setEulerAngles({justY ? 0.0f : looking.x, looking.y, 0.0f});
    }
}

} // namespace hari::world

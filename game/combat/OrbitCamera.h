#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::combat {

/// Keeps its camera on a sphere around `target`: "Fire2" held with mouse movement turns it,
/// the scroll wheel zooms, and a wall between target and camera pulls the camera in front of it.
/// It moves after every other component so it sees the target where this frame left it.
class OrbitCamera final : public Component {
public:
    /// What the camera orbits.
    Ref<GameObject> target;
    /// Current distance from the target.
    float distance = 5.0f;
    /// Horizontal turn factor.
    float xSpeed = 120.0f;
    /// Vertical turn factor.
    float ySpeed = 120.0f;
    /// Lowest pitch, degrees.
    float yMinLimit = -20.0f;
    /// Highest pitch, degrees.
    float yMaxLimit = 80.0f;
    /// Nearest zoom.
    float distanceMin = 0.5f;
    /// Farthest zoom.
    float distanceMax = 15.0f;
    /// Yaw in degrees, not wrapped.
    float x = 0.0f;
    /// Pitch in degrees, kept within the limits.
    float y = 0.0f;
    /// While set the camera is not moved at all.
    bool freeze = false;

    /// Takes the yaw from the camera and starts at a pitch of 30 degrees.
    void onStart() override;
    /// Orbits, zooms, places the camera and keeps it in front of walls.
    void onAfterUpdate() override;

    /// Makes `t` the target.
    void SetNewTarget(GameObject* t);
    void FreezeCamera() { freeze = true; }
    void UnFreezeCamera() { freeze = false; }

    /// Brings an angle that went once past a full turn back, then clamps it to min..max.
    static float ClampAngle(float angle, float min, float max);

    static void describe(TypeBuilder<OrbitCamera>& t) {
        t.field("target", &OrbitCamera::target)
            .field("distance", &OrbitCamera::distance)
            .field("xSpeed", &OrbitCamera::xSpeed)
            .field("ySpeed", &OrbitCamera::ySpeed)
            .field("yMinLimit", &OrbitCamera::yMinLimit)
            .field("yMaxLimit", &OrbitCamera::yMaxLimit)
            .field("distanceMin", &OrbitCamera::distanceMin)
            .field("distanceMax", &OrbitCamera::distanceMax)
            .field("x", &OrbitCamera::x)
            .field("y", &OrbitCamera::y)
            .field("freeze", &OrbitCamera::freeze)
            .operation("SetNewTarget", &OrbitCamera::SetNewTarget)
            .operation("FreezeCamera", &OrbitCamera::FreezeCamera)
            .operation("UnFreezeCamera", &OrbitCamera::UnFreezeCamera);
    }

private:
    void orbit();
    void zoom();
    /// Moves the camera to 0.28 units short of a wall hit first on the line from the target;
    /// trigger volumes on the line are passed over.
    void keepInFrontOfWall(const math::Vec3& focus, const math::Quat& rotation);
};

} // namespace hari::combat

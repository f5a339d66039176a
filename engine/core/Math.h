#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Conventions: left-handed, Y up, +Z forward, +X right, angles in degrees. Euler (x, y, z)
/// rolls about Z, then pitches about X, then yaws about Y.
namespace hari::math {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
/// RGBA, each channel 0..1.
using Color = glm::vec4;

inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 right{1, 0, 0};

/// Rotation from Euler angles in degrees.
Quat fromEuler(const Vec3& degrees);
/// Euler angles in degrees, each normalised to 0..360.
Vec3 toEuler(const Quat& rotation);
/// Rotation that turns +Z to `forwardDir` with +Y as close to `upDir` as possible; identity
/// for a zero direction.
Quat lookRotation(const Vec3& forwardDir, const Vec3& upDir = up);
/// Angle in degrees between two rotations.
float angle(const Quat& a, const Quat& b);
/// Spherical interpolation, t clamped to 0..1.
Quat slerp(const Quat& a, const Quat& b, float t);
/// Rotation by `degrees` about `axis`.
Quat angleAxis(float degrees, const Vec3& axis);
/// Angle normalised to 0..360.
float wrapDegrees(float degrees);

} // namespace hari::math

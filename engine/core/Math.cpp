#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace hari::math {

Quat angleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

// About Y, then X, then Z, each turn written out as angleAxis makes it, without normalising
// axes that are unit already: clips turn every joint through here every frame.
Quat fromEuler(const Vec3& degrees) {
    const Vec3 half = glm::radians(degrees) * 0.5f;
    const Quat yaw(std::cos(half.y), 0.0f, std::sin(half.y), 0.0f);
    const Quat pitch(std::cos(half.x), std::sin(half.x), 0.0f, 0.0f);
    const Quat roll(std::cos(half.z), 0.0f, 0.0f, std::sin(half.z));
    return yaw * pitch * roll;
}

float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

Vec3 toEuler(const Quat& rotation) {
    // The rotation is Ry * Rx * Rz; read the angles back off its matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forwardDir, const Vec3& upDir) {
    if (glm::length(forwardDir) < 1e-6f)
        return Quat(1, 0, 0, 0);
    const Vec3 z = glm::normalize(forwardDir);
    Vec3 x = glm::cross(upDir, z);
    // Along the up hint any roll would do; looking straight up or down, take the one a plain
    // pitch gives, which keeps right as right.
    if (glm::length(x) < 1e-6f)
        x = glm::cross(std::abs(z.y) < 0.999f ? up : Vec3(0, 0, z.y > 0 ? -1.0f : 1.0f), z);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float angle(const Quat& a, const Quat& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

} // namespace hari::math

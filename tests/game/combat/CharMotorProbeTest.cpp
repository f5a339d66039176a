#include "CharMotorFixture.h"
#include <cstdio>
namespace hari::test {
namespace {
using combat::CharMotor;
TEST(CharMotorProbe, Numbers) {
    for (float speed : {6.f, 20.f})
    for (float deg : {30.f, 45.f}) for (float dir : {1.f, -1.f}) {
        MotorScene s; s.floor(); const float length = 80; s.ramp(deg, 2, length);
        const float along = dir > 0 ? 0.0f : length - 10.0f; const float rad = glm::radians(deg);
        const math::Vec3 start = dir > 0 ? math::Vec3(0, 0, 0) : math::Vec3(0, along * std::sin(rad) + 0.3f, 2 + along * std::cos(rad));
        CharMotor& m = s.hero(start, 60);
        m.movement.maxForwardSpeed = m.movement.maxBackwardsSpeed = m.movement.maxSidewaysSpeed = speed;
        m.inputMoveDirection = {0, 0, dir};
        s.steps(40);
        auto from = m.gameObject().position(); s.steps(25); auto moved = m.gameObject().position() - from;
        printf("speed %f deg %f dir %f moved %f vel %f\n", speed, deg, dir, glm::length(moved)/0.5f, glm::length(m.movement.velocity));
    }
    {
        MotorScene s; s.floor(); CharMotor& a = s.hero({3,0,0}); a.freezeGravity = true; a.inputJump = true;
        for (int i = 0; i < 3; ++i) { s.steps(1); printf("freeze y %f g %d n %f flags %d\n", a.gameObject().position().y, a.grounded, a.groundNormal.y, a.movement.collisionFlags); }
    }
}
}}

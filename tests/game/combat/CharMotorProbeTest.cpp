/*
 * Prints the collision flags and final height of a capsule pushed straight down once, over several
 * positions, start heights and push lengths; it asserts nothing, so the output must be read by
 * hand.
 */
#include "CharMotorFixture.h"
#include <cstdio>
namespace hari::test {
namespace {
using combat::CharMotor;
TEST(CharMotorProbe, Numbers) {
    for (float x : {0.f, 1.f, 2.f, 3.f, 7.f}) for (float y : {0.f, 0.01f, 0.1f}) for (float push : {0.3f, 0.308f}) {
        MotorScene s; s.floor();
        GameObject& o = s.t.world.createObject("c"); o.setPosition({x, y, 0});
        auto& cap = o.addComponent<CharacterCapsule>(); cap.center = {0,1,0};
        int flags = cap.move({0, -push, 0});
        printf("x %f y %f push %f -> flags %d y %f\n", x, y, push, flags, o.position().y);
    }
}
}}

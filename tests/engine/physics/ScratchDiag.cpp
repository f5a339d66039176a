/*
 * Pushes a character capsule diagonally against a wall for eight moves and prints its position,
 * collision flags and hits after each, for reading rather than for a check.
 */
#include "PhysicsFixture.h"
#include <cstdio>
namespace hari::test {
TEST(ScratchDiag, Wall) {
    PhysicsScene s; s.box("floor", {0,-0.5f,0}, {40,1,40}); s.box("wall", {1.5f,1.5f,0}, {1,3,20});
    auto& c = s.object("hero", {0,0,0}).addComponent<CharacterCapsule>(); c.center = {0,1,0};
    HitLog& log = c.gameObject().addComponent<HitLog>();
    // Presses the capsule onto the floor first; the hits of this move are dropped when the loop
    // clears the log.
    s.steps(1); c.move({0,-1,0});
    for (int i = 0; i < 8; ++i) { log.hits.clear(); c.move({0.1f,-0.3f,0.1f}); auto p = c.gameObject().position(); std::printf("(%.4f,%.4f,%.4f) f%d:", p.x,p.y,p.z,c.collisionFlags);
      for (auto& h : log.hits) std::printf(" [%s n(%.2f %.2f %.2f) d(%.2f %.2f %.2f)]", h.gameObject->name.c_str(), h.normal.x,h.normal.y,h.normal.z,h.moveDirection.x,h.moveDirection.y,h.moveDirection.z); std::printf("\n"); }
}
}

#include "PhysicsFixture.h"
#include <cstdio>
#include <random>
#include <cmath>
namespace hari::test {
class W final : public Component { public: CharacterCapsule* c=nullptr; math::Vec3 h{1,0,0};
  void onPhysicsStep() override { math::Vec3 before = gameObject().position(); int f = c->move(h*0.08f - math::Vec3(0,0.3f,0)); math::Vec3 p = gameObject().position();
    if (!std::isfinite(p.x)||!std::isfinite(p.y)||!std::isfinite(p.z)) { std::printf("BAD %s from (%f %f %f) heading (%f %f) flags %d\n", gameObject().name.c_str(), before.x,before.y,before.z,h.x,h.z,f); std::fflush(stdout); std::abort(); }
    if (f & 1) h = math::Vec3(-h.z,0,h.x); } };
TEST(ScratchDiag, Yard) {
  TestWorld t; World& world = t.world;
  GameObject& floor = world.createObject("Floor"); floor.setPosition({0,-0.5f,0}); floor.localScale={60,1,60}; floor.addComponent<BoxCollider>();
  for (int i=0;i<100;++i){ auto& c=world.createObject("Crate"+std::to_string(i)); c.setPosition({-27.0f+6.0f*(i%10),0.5f,-27.0f+6.0f*(i/10)}); c.addComponent<BoxCollider>(); }
  std::mt19937 r(7); std::uniform_real_distribution<float> spot(-28,28), turn(0,6.2831853f);
  for (int i=0;i<100;++i){ auto& w=world.createObject("Walker"+std::to_string(i)); w.setPosition({spot(r),0.005f,spot(r)}); auto& c=w.addComponent<CharacterCapsule>(); c.center={0,1,0}; auto& l=w.addComponent<W>(); l.c=&c; float a=turn(r); l.h={std::cos(a),0,std::sin(a)}; }
  for (int i=0;i<3000;++i) { if (i%100==0) std::printf("frame %d\n", i), std::fflush(stdout); world.frame(0.02f); }
}
}

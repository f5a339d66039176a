/*
 * Checks who is told of trigger entries and exits, how often and in what order. Objects built
 * through PhysicsScene append a line to one shared journal for each call they receive, so
 * comparing the journal with a list checks content and order together. The tests move, switch or
 * destroy objects, run physics steps and then read the journal. The table from movers() puts
 * several ways of moving through the same passage.
 */
#include "PhysicsFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using Lines = std::vector<std::string>;

// A mover of one kind, carried 0.25 units along +x each physics step.
struct Mover {
    std::string kind;
    std::function<void(PhysicsScene&, GameObject&)> make;
    // Called before each step. It does nothing for the dynamic body, which its velocity carries.
    std::function<void(GameObject&)> advance;
};

const std::vector<Mover>& movers() {
    // Static because callers receive a reference that must outlive the call.
    static const std::vector<Mover> all{
        {"kinematic body",
         [](PhysicsScene& s, GameObject& o) {
             o.addComponent<SphereCollider>();
             s.body(o, true);
         },
         [](GameObject& o) { o.setPosition(o.position() + math::Vec3(0.25f, 0, 0)); }},
        {"character capsule", [](PhysicsScene&, GameObject& o) { o.addComponent<CharacterCapsule>(); },
         [](GameObject& o) {
             o.getComponent<CharacterCapsule>()->move({0.25f, 0, 0});
         }},
        {"dynamic body",
         [](PhysicsScene& s, GameObject& o) {
             o.addComponent<SphereCollider>();
             PhysicsBody& body = s.body(o, false);
             body.useGravity = false;
             // Turns 0.25 units a step into units per second, 12.5 at a step of 0.02 s. Gravity is
             // off so that the path stays level with the volume.
             body.velocity = {0.25f / Time::fixedDeltaTime, 0, 0};
         },
         [](GameObject&) {}},
        {"moving trigger",
         [](PhysicsScene& s, GameObject& o) {
             o.addComponent<SphereCollider>().isTrigger = true;
             // The body is what makes this trigger a mover. Without one it would count as static,
             // and two static colliders report nothing to each other.
             s.body(o, true);
         },
         [](GameObject& o) { o.setPosition(o.position() + math::Vec3(0.25f, 0, 0)); }},
    };
    return all;
}

TEST(PhysicsTrigger, AMoverEntersOnceAndExitsOnLeaving) {
    for (const Mover& m : movers()) {
        PhysicsScene s;
        // The moving trigger meets a solid volume: a hit volume flying into a wall.
        s.box("volume", {0, 0, 0}, {2, 2, 2}, m.kind != "moving trigger");
        GameObject& mover = s.object("mover", {-4, 0, 0});
        m.make(s, mover);
        // Twelve steps of 0.25 lead from x = -4 to -1, the near face of the volume. The overlap
        // lasts for several steps, yet one entry per side is expected.
        for (int i = 0; i < 12; ++i) {
            m.advance(mover);
            s.steps(1);
        }
        EXPECT_EQ(s.journal, (Lines{"volume: enter mover", "mover: enter volume"})) << m.kind << " inside";
        // Twenty more steps end at -4 + 32 * 0.25 = 4, well past the far face at x = 1.
        for (int i = 0; i < 20; ++i) {
            m.advance(mover);
            s.steps(1);
        }
        EXPECT_NEAR(mover.position().x, 4.0f, 0.05f) << m.kind;
        EXPECT_EQ(s.journal,
                  (Lines{"volume: enter mover", "mover: enter volume", "volume: exit mover", "mover: exit volume"}))
            << m.kind << " left";
    }
}

TEST(PhysicsTrigger, LeavingTheWorldInsideAVolumeReportsTheExit) {
    struct Case {
        std::string what;
        std::function<void(PhysicsScene&, GameObject& volume, GameObject& mover)> act;
        Lines expected;
    };
    // An object that is deactivated or destroyed hears nothing itself, so the other side alone has
    // a line. If just the collider is disabled, its object is still active and both sides are
    // told.
    const std::vector<Case> cases{
        {"visitor deactivated",
         [](PhysicsScene&, GameObject&, GameObject& m) { m.setActive(false); },
         {"volume: exit mover"}},
        {"visitor destroyed",
         [](PhysicsScene& s, GameObject&, GameObject& m) { s.t.world.destroy(m); },
         {"volume: exit mover"}},
        {"visitor's collider disabled",
         [](PhysicsScene&, GameObject&, GameObject& m) { m.getComponent<Collider>()->setEnabled(false); },
         {"volume: exit mover", "mover: exit volume"}},
        {"volume destroyed",
         [](PhysicsScene& s, GameObject& v, GameObject&) { s.t.world.destroy(v); },
         {"mover: exit volume"}},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        GameObject& volume = s.box("volume", {0, 0, 0}, {2, 2, 2}, true).gameObject();
        GameObject& mover = s.sphere("mover", {0, 0, 0}).gameObject();
        s.body(mover, true);
        s.steps(2);
        // The mover starts inside, so its entry is already in the journal. Clearing it leaves the
        // lines caused by the act.
        s.journal.clear();
        c.act(s, volume, mover);
        // More steps than one, to show that the exit is not repeated.
        s.steps(3);
        EXPECT_EQ(s.journal, c.expected) << c.what;
        // One of the two colliders has left the world in each case, whichever side it was on.
        EXPECT_EQ(s.physics().colliderCount(), 1u) << c.what;
    }
}

TEST(PhysicsTrigger, AVisitorSwitchedBackOnInsideEntersAgain) {
    PhysicsScene s;
    s.box("volume", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& mover = s.sphere("mover", {0, 0, 0}).gameObject();
    s.body(mover, true);
    s.steps(1);
    mover.setActive(false);
    s.steps(1);
    // While inactive the mover got no exit call, yet switching it on again is a fresh entry for
    // both sides.
    mover.setActive(true);
    s.steps(2);
    EXPECT_EQ(s.journal, (Lines{"volume: enter mover", "mover: enter volume", "volume: exit mover",
                                "volume: enter mover", "mover: enter volume"}));
}

TEST(PhysicsTrigger, StaticCollidersNeverReportEachOther) {
    PhysicsScene s;
    s.box("volume", {0, 0, 0}, {2, 2, 2}, true);
    s.box("crate", {0.5f, 0, 0}, {1, 1, 1});
    s.object("pillar", {0, 0, 0.5f}).addComponent<CapsuleCollider>();
    s.box("zone", {0, 0.5f, 0}, {1, 1, 1}, true);
    s.steps(5);
    // The message is evaluated on failure alone, when the journal has a first line, so front() is
    // not called on an empty list.
    EXPECT_TRUE(s.journal.empty()) << s.journal.front();
}

TEST(PhysicsTrigger, ThousandsOfStaticCollidersInOnePlaceCostNoPairsAndTheWorldGoesOn) {
    PhysicsScene s;
    // Overlapping in one place, these would form about 200 million pairs if static colliders were
    // paired at all.
    constexpr int colliders = 20000;
    for (int k = 0; k < colliders; ++k)
        s.box("crate" + std::to_string(k), {0, 0, 0}, {1, 1, 1}, k % 2 == 0);
    // A meeting away from the pile shows that ordinary contacts are still reported in the same
    // world.
    s.box("zone", {10, 0, 0}, {2, 2, 2}, true);
    s.body(s.sphere("mover", {10, 0, 0}).gameObject(), true);
    s.steps(2);
    EXPECT_EQ(s.journal, (Lines{"zone: enter mover", "mover: enter zone"})) << "static colliders never meet each other";
    // The crates coincide, so which of them the ray names is left open and just the prefix is
    // compared.
    EXPECT_EQ(s.physics().raycast({0, 5, 0}, {0, -1, 0}, 10.0f)->gameObject->name.substr(0, 5), "crate");
}

TEST(PhysicsTrigger, BothSidesAreCalledInSceneOrder) {
    PhysicsScene s;
    s.box("second", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& mover = s.sphere("mover", {10, 0, 0}).gameObject();
    s.body(mover, true);
    s.box("third", {0, 0, 0}, {2, 2, 2}, true);
    // Nothing overlaps yet. The mover then enters both volumes within a single step, so the order
    // of the lines comes from the scene and not from the time of entry.
    s.steps(1);
    mover.setPosition({0, 0, 0});
    s.steps(1);
    // In each pair the object created first is called first: "second" before the mover, but the
    // mover before "third".
    EXPECT_EQ(s.journal,
              (Lines{"second: enter mover", "mover: enter second", "mover: enter third", "third: enter mover"}));
}

TEST(PhysicsTrigger, AVolumeSwitchedOffByItsOwnEntryReportsExitsOnlyToSidesToldOfTheEntry) {
    // A one-shot cue switches its own collider off on entry, before the visitor hears of it.
    class OneShot final : public Component {
    public:
        // Runs while the entry is still being reported. The cue was created before the mover and
        // is therefore told first.
        void onTriggerEnter(Collider&) override { gameObject().getComponent<Collider>()->setEnabled(false); }
    };
    PhysicsScene s;
    BoxCollider& cue = s.box("cue", {0, 0, 0}, {2, 2, 2}, true);
    cue.gameObject().addComponent<OneShot>();
    GameObject& mover = s.sphere("mover", {0, 0, 0}).gameObject();
    s.body(mover, true);
    s.steps(3);
    EXPECT_FALSE(cue.isInWorld());
    // The mover has no lines at all: it was never told of the entry, so an exit would be
    // unmatched. The cue did hear of the entry and gets its exit, although its collider is already
    // off.
    EXPECT_EQ(s.journal, (Lines{"cue: enter mover", "cue: exit mover"}));
}

} // namespace
} // namespace hari::test

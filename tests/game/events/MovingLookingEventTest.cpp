/*
 * Runs a mover component frame by frame in a test world and checks how it walks to a destination,
 * turns toward an object and reports its arrival. The fixture puts the mover on one object beside
 * a counter for the arrival message, and sets the mover's source to a waiting step of a counting
 * event. Each test sets the mover's fields, advances frames, then reads the object's transform and
 * the two counters. Step and message are counted apart because they follow different rules: the
 * step is told once, while the message repeats as long as the mover stays on.
 */
#include "EventStepFixture.h"
#include "support/TestWorld.h"

#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "game/events/MovingLookingEvent.h"

#include <glm/geometric.hpp>

namespace hari::test {
namespace {

/// Counts the arrival messages its object receives.
class ArrivalCounter final : public Component {
public:
    int arrivals = 0;

    void Sampai() { ++arrivals; }

    // The message is sent by name, so this string has to match the one the fixture puts in
    // sendMsgWhenReact.
    static void describe(TypeBuilder<ArrivalCounter>& t) { t.operation("Sampai", &ArrivalCounter::Sampai); }
};

class MovingLookingEventTest : public ::testing::Test {
protected:
    MovingLookingEventTest() {
        mover.onMoving = true;
        mover.moveSpeed = 5.0f;
        mover.sendMsgWhenReact = "Sampai";
        mover.source = event.waitingStep;
    }

    float x() const { return walker.position().x; }

    // Declaration order matters: the event and the walker are built from the world, and the two
    // components from the walker.
    TestWorld t;
    CountingEvent event{t.world};
    GameObject& walker = t.world.createObject("Walker");
    events::MovingLookingEvent& mover = walker.addComponent<events::MovingLookingEvent>();
    ArrivalCounter& counter = walker.addComponent<ArrivalCounter>();
};

TEST_F(MovingLookingEventTest, TellsItsStepOnceOnTheFrameAfterComingWithinReach) {
    mover.destinationPosition = {1.0f, 0.0f, 0.0f};
    // 5 units per second at 60 frames is 1/12 unit a frame: frame 11 ends 1/12 short.
    t.frames(11);
    EXPECT_NEAR(x(), 11.0f / 12.0f, 1e-4f);
    EXPECT_EQ(event.advances(), 0);
    EXPECT_EQ(counter.arrivals, 0);
    // The twelfth frame begins 1/12 short, which is already within the default reach, so it
    // reports the arrival instead of moving.
    t.frames(1);
    EXPECT_EQ(event.advances(), 1);
    EXPECT_EQ(counter.arrivals, 1);
    // One message from the arrival frame and one from each of these 20 make 21.
    t.frames(20);
    EXPECT_EQ(event.advances(), 1) << "the step is told only once";
    EXPECT_EQ(counter.arrivals, 21) << "without stopWhenReach the message goes on every frame";
    EXPECT_NEAR(x(), 11.0f / 12.0f, 1e-4f) << "within reach it stays where it is";
    EXPECT_TRUE(mover.onMoving);
}

TEST_F(MovingLookingEventTest, LandsExactlyOnThePointWithAReachOfZero) {
    mover.destinationPosition = {0.25f, 0.0f, 0.0f};
    mover.reachDistance = 0.0f;
    // Three steps of 1/12 make 0.25. The position is compared exactly, and the step is told on the
    // fourth frame, which finds the walker already there.
    t.frames(3);
    EXPECT_EQ(walker.position(), math::Vec3(0.25f, 0.0f, 0.0f));
    EXPECT_EQ(event.advances(), 0);
    t.frames(1);
    EXPECT_EQ(event.advances(), 1);
}

TEST_F(MovingLookingEventTest, FollowsItsDestinationObjectUntilStoppedByTheArrival) {
    GameObject& door = t.world.createObject("Door");
    door.setPosition({0.0f, 0.0f, 2.0f});
    mover.destinationObject = door;
    mover.stopWhenReach = true;
    mover.onLooking = true;
    mover.lookAtObject = door;
    // Ten frames bring the walker to about 0.83. The door then moves from 2 to 1, so the walker
    // stops near 1 only if the destination is read anew while it walks.
    t.frames(10);
    door.setPosition({0.0f, 0.0f, 1.0f});
    t.run(1.0f);
    EXPECT_NEAR(walker.position().z, 1.0f, 0.1f);
    EXPECT_FALSE(mover.onMoving);
    EXPECT_FALSE(mover.onLooking);
    EXPECT_EQ(event.advances(), 1);
    // Arrival switched the mover off, so the message came once and not on every frame.
    EXPECT_EQ(counter.arrivals, 1);
    door.setPosition({0.0f, 0.0f, 5.0f});
    t.frames(10);
    EXPECT_LT(walker.position().z, 1.1f) << "a stopped mover no longer follows";
}

TEST_F(MovingLookingEventTest, MovesThroughTheCapsuleWhichWallsStop) {
    GameObject& wall = t.world.createObject("Wall");
    wall.setPosition({2.0f, 1.0f, 0.0f});
    wall.addComponent<BoxCollider>().size = {0.2f, 4.0f, 4.0f};
    walker.addComponent<CharacterCapsule>().center = {0.0f, 1.0f, 0.0f};
    mover.useCharacterController = true;
    mover.destinationPosition = {4.0f, 0.0f, 0.0f};
    // Six frames of 1/12 cover 0.5 units before the wall matters. The two seconds after that would
    // cover 10 units in the open, enough to arrive at 4.
    t.frames(6);
    EXPECT_NEAR(x(), 0.5f, 1e-3f);
    t.run(2.0f);
    EXPECT_LT(x(), 1.6f) << "the capsule slid against the wall";
    EXPECT_EQ(event.advances(), 0);

    // The new point is 0.05 to the side, less than the gap of 1/12 that counts as reached.
    mover.destinationPosition = {x(), 0.0f, 0.05f};
    t.frames(1);
    EXPECT_EQ(event.advances(), 1) << "within reach the capsule arrives ";
}

TEST_F(MovingLookingEventTest, MovingThroughAMissingCapsuleStopsWithAnError) {
    mover.useCharacterController = true;
    mover.destinationPosition = {4.0f, 0.0f, 0.0f};
    // No capsule was added, and the mover does not fall back on moving the object directly: x
    // stays exactly 0.
    t.frames(5);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_FALSE(mover.onMoving);
    EXPECT_TRUE(logged(log::Level::Error, "MovingLookingEvent on 'Walker'"));
}

TEST_F(MovingLookingEventTest, TurnsTowardItsObjectKeepingUprightWithLockYAngle) {
    GameObject& kite = t.world.createObject("Kite");
    kite.setPosition({3.0f, 10.0f, 3.0f});
    mover.onMoving = false;
    mover.onLooking = true;
    mover.lookAtObject = kite;
    for (const bool lock : {true, false}) {
        SCOPED_TRACE(lock ? "locked" : "free");
        walker.setRotation(math::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        mover.lockYAngle = lock;
        // Checked on every frame, since a tilt in the middle of the turn would be gone again by
        // the end.
        for (int i = 0; i < 120; ++i) {
            t.frames(1);
            if (lock) {
                ASSERT_NEAR(walker.up().y, 1.0f, 1e-4f) << "frame " << i;
            }
        }
        // Locked, the kite's height of 10 drops out of the aim; free, the walker tips up toward
        // it.
        const math::Vec3 aim = lock ? math::Vec3(3.0f, 0.0f, 3.0f) : kite.position();
        const math::Vec3 expected = glm::normalize(aim);
        EXPECT_NEAR(glm::dot(walker.forward(), expected), 1.0f, 1e-4f);
    }
}

TEST_F(MovingLookingEventTest, TurnsPartWayEachFrameByLookSpeed) {
    GameObject& side = t.world.createObject("Side");
    side.setPosition({5.0f, 0.0f, 0.0f});
    mover.onMoving = false;
    mover.onLooking = true;
    mover.lookAtObject = side;
    // A speed of 6 over 1/60 second gives a share of 0.1, and 0.1 of 90 degrees is 9.
    mover.lookSpeed = 6.0f;
    t.frames(1);
    // A tenth of a quarter turn.
    EXPECT_NEAR(walker.eulerAngles().y, 9.0f, 1e-2f);
}

} // namespace
} // namespace hari::test

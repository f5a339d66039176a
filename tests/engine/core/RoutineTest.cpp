/*
 * Tests timed sequences, which are coroutines owned by a component, and calls delayed by operation
 * name. A fixture holds a world with one object and one runner; a test starts a sequence, advances
 * the world by frames of 0.1 s and asks in which frame a step was reached. The sequences write
 * their steps into the fixture's log, so the fixture has to outlive them. The cases cover when
 * waits end, what ends a sequence early, and how delayed calls are refused, repeated and
 * cancelled.
 */
#include "support/TestWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

// Runs whatever sequence a test hands it and counts the steps the sequence reached.
class Runner final : public Component {
public:
    std::vector<std::string> reached;
    int ticks = 0;
    int physics = 0;
    int counted = 0;

    void onPhysicsStep() override { ++physics; }
    void Tick() { ++ticks; }
    void Count() { ++counted; }
    void Named(int n) { reached.push_back("named " + std::to_string(n)); }
    // Reaches its step one frame after it starts, which lets a test see whether a delayed call
    // really ran the sequence and did not merely create it.
    Routine Later() {
        co_await nextFrame();
        reached.push_back("later");
    }

    // Delayed calls find their operation by the names registered here, so a method left out of
    // this list cannot be invoked by name.
    static void describe(TypeBuilder<Runner>& t) {
        t.operation("Tick", &Runner::Tick)
            .operation("Count", &Runner::Count)
            .operation("Named", &Runner::Named)
            .operation("Later", &Runner::Later);
    }
};

struct Fixture {
    Fixture() : object(t.world.createObject("Object")), runner(object.addComponent<Runner>()) {}
    /// The frame number (1 = the next frame) at which `step` was reached, or 0.
    int frameOf(const std::string& step) const {
        for (const auto& [frame, name] : log)
            if (name == step)
                return frame;
        return 0;
    }
    void mark(const std::string& step) {
        log.emplace_back(static_cast<int>(t.world.time.frameCount - startFrame), step);
    }
    void frames(int n, float dt = 0.1f) { t.frames(n, dt); }

    // The object and the runner are made from this world, so it has to be initialised before them.
    TestWorld t;
    GameObject& object;
    Runner& runner;
    std::int64_t startFrame = 0;
    std::vector<std::pair<int, std::string>> log;
};

// The waits are taken by value because the coroutine keeps its own copy of a parameter; a
// reference to the caller's temporary list would dangle after the first suspension.
Routine marks(Fixture& f, std::vector<std::function<WaitAwaiter()>> waits) {
    f.mark("begin");
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // Each wait is made only when its turn comes, so its time counts from the end of the
        // previous one and not from the start of the sequence.
        co_await waits[i]();
        f.mark("after " + std::to_string(i));
    }
}

TEST(Routine, WaitsEndInTheFrameTheyAreDue) {
    struct Case {
        const char* what;
        std::function<WaitAwaiter()> wait;
        int frame;
    };
    // Frames of 0.1 s; the sequence starts between frames.
    const std::vector<Case> cases{
        {"nextFrame", [] { return nextFrame(); }, 1},
        {"seconds(0) still waits for a frame", [] { return seconds(0.0f); }, 1},
        {"seconds(0.3)", [] { return seconds(0.3f); }, 3},
        {"seconds(0.25)", [] { return seconds(0.25f); }, 3},
        {"realSeconds(0.2)", [] { return realSeconds(0.2f); }, 2},
        {"physicsSteps(5): five steps a frame", [] { return physicsSteps(5); }, 1},
        {"physicsSteps(6)", [] { return physicsSteps(6); }, 2},
    };
    // A wait ends in the first frame that reaches its due time: 0.25 s is not yet up at 0.2 s in
    // frame 2, but it is at 0.3 s in frame 3. Likewise, frame 1 runs five physics steps, so the
    // sixth falls in frame 2.
    for (const Case& c : cases) {
        Fixture f;
        f.runner.startRoutine(marks(f, {c.wait}));
        EXPECT_EQ(f.frameOf("begin"), 0) << c.what << ": runs at once up to its first wait";
        f.frames(4);
        EXPECT_EQ(f.frameOf("after 0"), c.frame) << c.what;
    }
}

TEST(Routine, UntilTestsItsConditionFromTheNextFrameOn) {
    Fixture f;
    int tested = 0;
    bool open = true;
    f.runner.startRoutine(marks(f, {[&] {
                                    return until([&] {
                                        ++tested;
                                        return open;
                                    });
                                }}));
    // The condition already holds, yet it must not be tested while the sequence is being started.
    EXPECT_EQ(tested, 0);
    f.frames(1);
    EXPECT_EQ(f.frameOf("after 0"), 1);

    Fixture g;
    open = false;
    tested = 0;
    g.runner.startRoutine(marks(g, {[&] {
                                    return until([&] {
                                        ++tested;
                                        return open;
                                    });
                                }}));
    g.frames(3);
    // One test per frame, with none at the start: three frames give exactly three.
    EXPECT_EQ(tested, 3);
    open = true;
    g.frames(1);
    // The condition turned true between frames 3 and 4, so the fourth frame is the first that can
    // see it.
    EXPECT_EQ(g.frameOf("after 0"), 4);
}

TEST(Routine, AStoppedClockHoldsGameWaitsButNotRealOnes) {
    Fixture f;
    // Each kind of wait gets a world of its own with the clock stopped, so the three can be
    // advanced and judged separately.
    f.t.world.time.timeScale = 0.0f;
    f.runner.startRoutine(marks(f, {[] { return seconds(0.1f); }}));
    Fixture g;
    g.t.world.time.timeScale = 0.0f;
    g.runner.startRoutine(marks(g, {[] { return physicsSteps(1); }}));
    Fixture h;
    h.t.world.time.timeScale = 0.0f;
    h.runner.startRoutine(marks(h, {[] { return realSeconds(0.3f); }}));
    h.runner.invoke("Tick", 0.1f);
    f.frames(20);
    g.frames(20);
    h.frames(20);
    EXPECT_EQ(f.frameOf("after 0"), 0);
    EXPECT_EQ(g.frameOf("after 0"), 0);
    EXPECT_EQ(g.runner.physics, 0);
    EXPECT_EQ(h.frameOf("after 0"), 3);
    EXPECT_EQ(h.runner.ticks, 0) << "delayed calls count game time";
    f.t.world.time.timeScale = 1.0f;
    f.frames(1);
    // The 20 frames with a stopped clock added no game time, so the 0.1 s wait is met by the first
    // frame that runs at normal speed, frame 21.
    EXPECT_EQ(f.frameOf("after 0"), 21);
}

TEST(Routine, ASequenceEndsWithoutResumingWhenItsObjectGoesInactiveOrIsDestroyed) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> end;
    };
    const std::vector<Case> cases{
        {"deactivated", [](Fixture& f) { f.object.setActive(false); }},
        {"parent deactivated",
         [](Fixture& f) {
             // The runner's own object is never switched off here; it becomes inactive only
             // through its parent.
             GameObject& parent = f.t.world.createObject("Parent");
             f.object.setParent(&parent);
             parent.setActive(false);
         }},
        {"destroyed", [](Fixture& f) { f.t.world.destroy(f.object); }},
        {"parent destroyed",
         [](Fixture& f) {
             GameObject& parent = f.t.world.createObject("Parent");
             f.object.setParent(&parent);
             f.t.world.destroy(parent);
         }},
        {"component destroyed", [](Fixture& f) { f.t.world.destroy(f.runner); }},
        {"stopAllRoutines", [](Fixture& f) { f.runner.stopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Bound to the world's live counter, so the condition further down sees the current frame
        // each time it is tested.
        const std::int64_t& frame = f.t.world.time.frameCount;
        // Every kind of wait, none of them due before the third frame.
        f.runner.startRoutine(marks(f, {[] { return seconds(0.25f); }}));
        f.runner.startRoutine(marks(f, {[] { return realSeconds(0.25f); }}));
        // Five steps a frame make 10 after two frames, so the twelfth comes in frame 3, level with
        // the 0.25 s waits.
        f.runner.startRoutine(marks(f, {[] { return physicsSteps(12); }}));
        f.runner.startRoutine(marks(f, {[&frame] { return until([&frame] { return frame >= 3; }); }}));
        f.frames(1);
        // Shows that all four are still waiting, without which the count of 0 after the ending
        // would prove nothing.
        ASSERT_EQ(f.t.world.scheduler().routineCount(), 4u) << c.what;
        c.end(f);
        // Runs well past frame 3, when each of the waits would have been due had its sequence gone
        // on.
        f.frames(5);
        EXPECT_EQ(f.frameOf("after 0"), 0) << c.what;
        EXPECT_EQ(f.t.world.scheduler().routineCount(), 0u) << c.what;
    }
}

TEST(Routine, ReactivationDoesNotBringAnEndedSequenceBack) {
    Fixture f;
    GameObject& parent = f.t.world.createObject("Parent");
    f.object.setParent(&parent);
    f.runner.startRoutine(marks(f, {[] { return seconds(0.25f); }}));
    f.frames(1);
    parent.setActive(false);
    // No frame runs between the two switches, so a check made only once a frame would miss that
    // the object had been inactive. The sequence has to be ended by the deactivation itself.
    parent.setActive(true);
    f.frames(5);
    EXPECT_EQ(f.frameOf("after 0"), 0);
}

TEST(Routine, HandlesReportAndStopTheirSequence) {
    Fixture f;
    RoutineHandle quick = f.runner.startRoutine(marks(f, {}));
    EXPECT_FALSE(quick) << "a sequence with no wait ends inside startRoutine";
    EXPECT_EQ(f.frameOf("begin"), 0);

    RoutineHandle slow = f.runner.startRoutine(marks(f, {[] { return seconds(0.15f); }}));
    // The first wait ends in frame 10 and the second takes one frame more, which gives the 11
    // expected below.
    RoutineHandle other = f.runner.startRoutine(marks(f, {[] { return seconds(1.0f); }, [] { return nextFrame(); }}));
    EXPECT_TRUE(slow.isRunning());
    f.frames(1);
    slow.stop();
    // Stopping a sequence that has already ended must do nothing, and above all must leave the
    // other one running.
    slow.stop();
    EXPECT_FALSE(slow);
    EXPECT_TRUE(other);
    f.frames(20);
    EXPECT_EQ(f.frameOf("after 1"), 11);
    EXPECT_FALSE(other);

    f.object.setActive(false);
    // Empties the log so that the error found below can only come from the refused start.
    log::clear();
    EXPECT_FALSE(f.runner.startRoutine(marks(f, {[] { return nextFrame(); }})));
    EXPECT_TRUE(logged(log::Level::Error, "Cannot start a timed sequence on 'Object'"));
}

class SelfSwitch final : public Component {
public:
    bool destroyToo = false;
    // Points to a flag in the test, not in the component, because the component may be gone by the
    // time the flag is read.
    bool* resumed = nullptr;

    Routine run() {
        co_await nextFrame();
        // Destruction waits for the end of the frame, so the component is still there for the rest
        // of this step.
        if (destroyToo)
            world().destroy(gameObject());
        gameObject().setActive(false);
        // Still inside the same resume: the sequence runs on to its next wait, then ends.
        co_await nextFrame();
        *resumed = true;
    }
    // Has no wait after the switch, so the sequence reaches its own end in the same resume in
    // which its object went inactive. Both reasons for ending meet here, and it must be removed
    // only once.
    Routine finishAfterSwitching() {
        co_await nextFrame();
        gameObject().setActive(false);
    }
};

TEST(Routine, ASequenceThatSwitchesOffItsOwnObjectEndsCleanly) {
    for (bool destroyToo : {false, true}) {
        TestWorld t;
        bool resumed = false;
        // Held as a reference that empties itself, since one of the two rounds destroys the
        // object; the plain reference to the component is used afterwards only if this one still
        // finds its target.
        Ref<GameObject> object = t.world.createObject("Object");
        SelfSwitch& self = object->addComponent<SelfSwitch>();
        self.destroyToo = destroyToo;
        self.resumed = &resumed;
        self.startRoutine(self.run());
        t.frames(3);
        EXPECT_FALSE(resumed) << destroyToo;
        EXPECT_EQ(t.world.scheduler().routineCount(), 0u) << destroyToo;
        EXPECT_EQ(static_cast<bool>(object), !destroyToo);
        if (object) {
            EXPECT_FALSE(object->activeSelf());
            // A sequence cannot be started on an inactive object, so it is switched on again
            // first.
            object->setActive(true);
            self.startRoutine(self.finishAfterSwitching());
            t.frames(3);
            EXPECT_FALSE(object->activeSelf());
            EXPECT_EQ(t.world.scheduler().routineCount(), 0u);
        }
    }
}

TEST(Routine, DelayedCallsByNameRunWhenDueAndRepeat) {
    Fixture f;
    f.runner.invoke("Tick", 0.25f);
    f.runner.invokeRepeating("Count", 0.0f, 1.0f);
    EXPECT_TRUE(f.runner.isInvoking("Tick"));
    EXPECT_TRUE(f.runner.isInvoking());
    // The operation exists but no call to it is pending, and only pending calls count.
    EXPECT_FALSE(f.runner.isInvoking("Later"));
    f.frames(2);
    EXPECT_EQ(f.runner.ticks, 0);
    f.frames(1);
    EXPECT_EQ(f.runner.ticks, 1);
    EXPECT_FALSE(f.runner.isInvoking("Tick"));
    // Makes 21 frames, or 2.1 s, in all. With a delay of 0 the first call comes in frame 1, and
    // the interval of 1 s brings the others in frames 11 and 21.
    f.frames(18);
    EXPECT_EQ(f.runner.ticks, 1);
    EXPECT_EQ(f.runner.counted, 3) << "at 0.1, 1.1 and 2.1 s";
    EXPECT_TRUE(f.runner.isInvoking("Count"));

    f.runner.invoke("Later", 0.1f);
    // Two frames are needed: the first makes the call, which starts the sequence, and the second
    // ends the wait inside it.
    f.frames(2);
    EXPECT_EQ(f.runner.reached, (std::vector<std::string>{"later"})) << "an operation returning a sequence starts it";
}

TEST(Routine, DelayedCallsOfUnknownOrArgumentTakingOperationsAreRefused) {
    Fixture f;
    f.runner.invoke("Nothing", 0.1f);
    EXPECT_TRUE(logged(log::Level::Error, "Cannot call 'Nothing'"));
    EXPECT_FALSE(f.runner.isInvoking("Nothing"));
    // This name is registered, unlike the one before, but its operation takes an int that a
    // delayed call has no way to supply.
    f.runner.invoke("Named", 0.1f);
    EXPECT_TRUE(logged(log::Level::Error, "Cannot call 'Named'")) << "refused when asked, not when due";
    EXPECT_TRUE(logged(log::Level::Error, "it takes an argument"));
    EXPECT_FALSE(f.runner.isInvoking("Named"));
    f.frames(2);
    EXPECT_TRUE(f.runner.reached.empty());
}

TEST(Routine, DelayedCallsAreCancelledByNameOrWithTheComponent) {
    Fixture f;
    f.runner.invokeRepeating("Tick", 0.1f, 0.1f);
    f.runner.invoke("Later", 0.1f);
    f.runner.cancelInvoke("Later");
    f.frames(3);
    EXPECT_EQ(f.runner.ticks, 3);
    // Without a name, the cancellation covers every pending call of the component.
    f.runner.cancelInvoke();
    f.frames(3);
    EXPECT_EQ(f.runner.ticks, 3);
    EXPECT_TRUE(f.runner.reached.empty());

    f.runner.invokeRepeating("Tick", 0.1f, 0.1f);
    f.object.setActive(false);
    f.frames(2);
    // Three calls came before the cancellation and two more from the new repetition, in spite of
    // the inactive object. Sequences differ here: they end on deactivation.
    EXPECT_EQ(f.runner.ticks, 5) << "delayed calls go on while the object is inactive";

    // Taken while the component still exists, since the reference to it is no longer valid once
    // the destruction has gone through.
    const Handle owner = f.runner.handle();
    f.t.world.destroy(f.object);
    f.frames(1);
    EXPECT_FALSE(f.t.world.scheduler().isInvoking(owner));
    // Gives a repetition left behind the chance to fire into the destroyed component; the test
    // only has to get through these frames.
    f.frames(3);
}

} // namespace
} // namespace hari::test

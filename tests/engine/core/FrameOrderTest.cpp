/*
 * Pins down the order of the phases within one frame and the arithmetic of its clock. Probe
 * components and a presenter write to one shared journal, which the tests clear after the warm-up
 * frames and then compare line by line. The clock tests run frames of a given real length and
 * check the capped and scaled game time, and the physics steps drawn from it.
 */
#include "support/Probe.h"
#include "support/TestWorld.h"

#include "engine/render/Presenter.h"
#include "engine/ui/Gui.h"

namespace hari::test {
namespace {

using Lines = std::vector<std::string>;

class Phases final : public Probe {
public:
    // The two routines and the repeating call are set going once, so that each frame afterwards
    // shows where its waits are resumed among the ordinary hooks.
    void onStart() override {
        Probe::onStart();
        startRoutine(everyFrame());
        startRoutine(everyStep());
        invokeRepeating("Tick", 0.0f, Time::fixedDeltaTime);
    }
    void Tick() { note("invoke"); }

    static void describe(TypeBuilder<Phases>& t) { t.operation("Tick", &Phases::Tick); }

private:
    // The wait comes before the note, so nothing is written at the moment the routine is started.
    Routine everyFrame() {
        for (;;) {
            co_await nextFrame();
            note("sequence");
        }
    }
    Routine everyStep() {
        for (;;) {
            co_await physicsSteps(1);
            note("stepSequence");
        }
    }
};

TEST(FrameOrder, PhasesRunInTheirOrderAndDestroyComesLast) {
    journal().clear();
    TestWorld t;
    Phases& phases = addProbe<Phases>(t.world.createObject("Object"), "a");
    // Two frames let the start hook run and both routines reach their waits; the journal is then
    // cleared to leave one settled frame.
    t.frames(2, Time::fixedDeltaTime);
    journal().clear();
    // The request is made before the frame, yet the object still goes through every phase of it;
    // disable and destroy close the frame.
    t.world.destroy(phases.gameObject());
    t.frames(1, Time::fixedDeltaTime);
    EXPECT_EQ(journal(), (Lines{"a:physics", "a:stepSequence", "a:update", "a:invoke", "a:sequence", "a:after",
                                "a:disable", "a:destroy"}));
}

/// Draws a label each frame, noting it.
class Labeller final : public Probe {
public:
    void onGui(Gui& gui) override {
        note("gui");
        gui.label(math::Vec2(0.0f), label);
    }
};

/// Notes each frame it shows with the labels the frame drew and the objects still there.
class JournalPresenter final : public Presenter {
public:
    // The presenter registers itself and withdraws in its destructor. A test declares it after the
    // world, so it is destroyed first and the world is still there to withdraw from.
    explicit JournalPresenter(World& world) : world(world) { world.setPresenter(this); }
    ~JournalPresenter() override { world.setPresenter(nullptr); }

    void present() override {
        journal().push_back("present " + std::to_string(world.gui.items().size()) + " label(s), " +
                            std::to_string(world.objects().size()) + " object(s)");
    }

private:
    World& world;
};

TEST(FrameOrder, TheFrameIsPresentedAfterItsInterfaceAndBeforeItsEnd) {
    journal().clear();
    TestWorld t;
    Labeller& labeller = addProbe<Labeller>(t.world.createObject("Object"), "a");
    t.frames(1, Time::fixedDeltaTime);
    JournalPresenter screen(t.world);
    journal().clear();
    // With the object already marked for destruction, the presenter still counts one label and one
    // object. The frame after that counts none, so labels do not carry over.
    t.world.destroy(labeller.gameObject());
    t.frames(1, Time::fixedDeltaTime);
    EXPECT_EQ(journal(), (Lines{"a:physics", "a:update", "a:after", "a:gui", "present 1 label(s), 1 object(s)",
                                "a:disable", "a:destroy"}));
    journal().clear();
    t.frames(1, Time::fixedDeltaTime);
    EXPECT_EQ(journal(), (Lines{"present 0 label(s), 0 object(s)"}));
}

TEST(FrameOrder, FrameTimeIsCappedThenScaled) {
    struct Case {
        float real;
        float scale;
        float delta;
    };
    // One real second at double speed gives 1/3 x 2 = 2/3; scaling before the cap would give 1/3.
    // Negative time counts as zero, and the unscaled clock is not capped.
    for (const Case& c : {Case{0.1f, 1.0f, 0.1f}, Case{1.0f, 1.0f, 1.0f / 3.0f}, Case{0.2f, 0.5f, 0.1f},
                          Case{1.0f, 2.0f, 2.0f / 3.0f}, Case{0.1f, 0.0f, 0.0f}, Case{-1.0f, 1.0f, 0.0f}}) {
        TestWorld t;
        t.world.time.timeScale = c.scale;
        t.frames(2, c.real);
        const Time& time = t.world.time;
        EXPECT_FLOAT_EQ(time.deltaTime, c.delta) << c.real << " x" << c.scale;
        EXPECT_NEAR(time.time, 2.0 * c.delta, 1e-6) << c.real << " x" << c.scale;
        EXPECT_FLOAT_EQ(time.unscaledDeltaTime, std::max(c.real, 0.0f)) << c.real << " x" << c.scale;
        EXPECT_NEAR(time.unscaledTime, 2.0 * std::max(c.real, 0.0f), 1e-6) << c.real << " x" << c.scale;
        EXPECT_EQ(time.frameCount, 2);
    }
}

class Stepper final : public Component {
public:
    int steps = 0;
    void onPhysicsStep() override { ++steps; }
};

TEST(FrameOrder, PhysicsStepsComeFromAnAccumulatorOfGameTime) {
    struct Case {
        const char* what;
        int frames;
        float real;
        float scale;
        int steps;
    };
    // The counts are game time divided by a step of 0.02 s: ten frames of 0.05 s make 0.5 s and 25
    // steps, and one long frame capped to 1/3 s makes 16.
    for (const Case& c :
         {Case{"60 fps for 3 s", 180, 1.0f / 60.0f, 1.0f, 150},
          Case{"20 fps carries the rest over", 10, 0.05f, 1.0f, 25},
          Case{"frames shorter than a step", 3, 0.01f, 1.0f, 1}, Case{"a long frame is capped", 1, 1.0f, 1.0f, 16},
          Case{"double speed", 10, 0.02f, 2.0f, 20}, Case{"stopped clock", 100, 0.02f, 0.0f, 0}}) {
        TestWorld t;
        GameObject& object = t.world.createObject("Object");
        Stepper& stepper = object.addComponent<Stepper>();
        t.world.time.timeScale = c.scale;
        t.frames(c.frames, c.real);
        // Rounding in the summed floats can bring a step one frame early or late, hence the
        // tolerance of one.
        EXPECT_NEAR(stepper.steps, c.steps, 1) << c.what;
        // What is left after a frame must be less than a step, or a step that was due was not run.
        EXPECT_LT(t.world.time.physicsAccumulator, Time::fixedDeltaTime) << c.what;
    }
}

} // namespace
} // namespace hari::test

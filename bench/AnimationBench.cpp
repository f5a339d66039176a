/*
 * Measures one world frame in which a thousand animators share the same small locomotion state
 * machine while their parameters keep changing. A driver component on each object writes the
 * parameters from its onUpdate, so the timed frame covers both the drivers and the animators.
 * Drivers start at different phases and frame counts, which spreads state changes over the frames
 * instead of bunching them into one.
 */
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

using hari::AnimatorParameterKind;
using hari::AnimatorTransition;
using Test = AnimatorTransition::Condition::Test;

constexpr int animatorCount = 1000;
constexpr float frameDelta = 1.0f / 60.0f;

void buildLocomotion(hari::Animator& a) {
    a.states = {{"Idle"}, {"Walk", 0.8f}, {"Run", 0.6f}, {"Jump", 0.7f, false}, {"Attack", 0.5f, false}};
    a.parameters = {{"Speed", AnimatorParameterKind::Float},
                    {"Grounded", AnimatorParameterKind::Bool},
                    {"Combo", AnimatorParameterKind::Int},
                    {"Attack", AnimatorParameterKind::Trigger}};
    a.transitions = {
        {"Idle", "Walk", {{"Speed", Test::Greater, 0.1}}, -1.0f, 0.1f},
        {"Walk", "Idle", {{"Speed", Test::Less, 0.1}}, -1.0f, 0.1f},
        {"Walk", "Run", {{"Speed", Test::Greater, 0.6}}, -1.0f, 0.1f},
        {"Run", "Walk", {{"Speed", Test::Less, 0.6}}, -1.0f, 0.1f},
        {"Any", "Jump", {{"Grounded", Test::IsFalse}}},
        {"Jump", "Idle", {{"Grounded", Test::IsTrue}}, 1.0f},
        {"Any", "Attack", {{"Attack"}, {"Combo", Test::Less, 3}}},
        {"Attack", "Idle", {}, 1.0f, 0.05f},
    };
    a.defaultState = "Idle";
}

// Changes its animator's parameters every frame the way a character controller would.
class LocomotionDriver final : public hari::Component {
public:
    hari::Animator* animator = nullptr;
    float phase = 0.0f;
    int frame = 0;

    void onUpdate() override {
        // The phase shifts this object along the same curves. Speed swings between 0 and 1,
        // crossing the 0.1 and 0.6 thresholds of the transitions; Grounded is false while t modulo
        // 5 is at most 0.6.
        const float t = static_cast<float>(world().time.time) + phase;
        animator->setFloat("Speed", 0.5f + 0.5f * std::sin(t));
        animator->setBool("Grounded", std::fmod(t, 5.0f) > 0.6f);
        animator->setInteger("Combo", frame % 4);
        // Combo was set from the count before this increment. At 30 it holds 29 % 4 = 1, but at 60
        // it holds 59 % 4 = 3, which fails the Attack transition's Less 3 test.
        if (++frame % 30 == 0)
            animator->setTrigger("Attack");
    }
};

// One frame of 1,000 objects, each with an animator of five states and eight transitions and
// a driver that changes its parameters every frame.
void frameOf1000Animators(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::World world;
    for (int i = 0; i < animatorCount; ++i) {
        hari::GameObject& o = world.createObject("Character");
        auto& animator = o.addComponent<hari::Animator>();
        buildLocomotion(animator);
        auto& driver = o.addComponent<LocomotionDriver>();
        // Must be set before the first frame, because onUpdate uses the pointer unchecked.
        driver.animator = &animator;
        driver.phase = static_cast<float>(i) * 0.37f;
        driver.frame = i;
    }
    // Runs once untimed, so first-frame work stays out of the figures.
    world.frame(frameDelta);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        world.frame(frameDelta);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    const double frameMicros = seconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameMicros;
    // A 500 µs frame over 1,000 animators gives 500 ns each.
    state.counters["perAnimator_ns"] = frameMicros * 1e3 / animatorCount;
}
BENCHMARK(frameOf1000Animators)->Unit(benchmark::kMicrosecond);

} // namespace

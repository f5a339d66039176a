#pragma once

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

#include <string>
#include <string_view>
#include <vector>

namespace hari {

/// An animator's states, parameters and transitions resolved to indices once, with every
/// fault found on the way. Faulty transitions are left out, so any graph is safe to run.
class AnimatorGraph {
public:
    /// A transition whose names are resolved.
    struct Link {
        struct Test {
            int parameter;
            AnimatorTransition::Condition::Test test;
            double value;
        };
        int to = 0;
        float exitTime = -1.0f;
        float duration = 0.0f;
        std::vector<Test> tests;
    };

    /// A fault of the declarations, under the field it concerns.
    struct Fault {
        std::string field;
        std::string message;
    };

    AnimatorGraph(const std::vector<AnimatorState>& states, const std::vector<AnimatorParameter>& parameters,
                  const std::vector<AnimatorTransition>& transitions, const std::string& defaultState);

    /// Index of the state named `name`, or -1.
    int stateIndex(std::string_view name) const;
    /// Index of the parameter named `name`, or -1.
    int parameterIndex(std::string_view name) const;
    const AnimatorState& state(int index) const { return states[static_cast<std::size_t>(index)]; }
    const AnimatorParameter& parameter(int index) const { return parameters[static_cast<std::size_t>(index)]; }
    std::size_t parameterCount() const { return parameters.size(); }
    /// One more than the highest layer any state is on; 0 without states.
    int layerCount() const { return layers; }
    /// The state a layer starts in, or -1 for a layer without states.
    int initialState(int layer) const;
    /// The transitions that may leave `state`: those from any state of its layer first (never
    /// back into `state` itself), then its own, each in declaration order.
    const std::vector<Link>& outgoing(int state) const { return leaving[static_cast<std::size_t>(state)]; }
    const std::vector<Fault>& faults() const { return found; }
    /// The faults under `field`, joined; empty when there are none.
    std::string faultsOf(std::string_view field) const;

    /// The state layer `layer` starts in, by name: `defaultState` when it is on that layer,
    /// otherwise the layer's first state; empty when the layer has none.
    static std::string initialStateName(const std::vector<AnimatorState>& states, const std::string& defaultState,
                                        int layer);
    /// One more than the highest layer of `states`; 0 without states.
    static int layerCountOf(const std::vector<AnimatorState>& states);

private:
    void checkNames();
    void link(const std::vector<AnimatorTransition>& transitions);
    std::string resolve(const AnimatorTransition& transition, int& from, Link& out) const;
    std::string resolve(const AnimatorTransition::Condition& condition, Link::Test& out) const;

    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::string defaultState;
    std::vector<std::vector<Link>> leaving;
    std::vector<Fault> found;
    int layers = 0;
};

} // namespace hari

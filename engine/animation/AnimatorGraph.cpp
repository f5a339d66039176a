/*
 * Turns transitions declared by name into links that hold indices, and gathers messages about
 * declarations that do not fit together. All the work happens in the constructor: names are
 * checked first, then each transition is resolved and either filed under the state it leaves or
 * recorded as a fault. A bad entry does not stop the rest from being read. Afterwards the lists
 * stay as they are, and the remaining methods only read them.
 */
#include "engine/animation/AnimatorGraph.h"

#include <algorithm>
#include <cmath>

namespace hari {

namespace {

using Test = AnimatorTransition::Condition::Test;

std::string element(std::size_t index, const std::string& message) {
    return "element " + std::to_string(index) + ": " + message;
}

const char* kindWithArticle(AnimatorParameterKind kind) {
    switch (kind) {
    case AnimatorParameterKind::Bool: return "a bool";
    case AnimatorParameterKind::Int: return "an int";
    case AnimatorParameterKind::Float: return "a float";
    case AnimatorParameterKind::Trigger: return "a trigger";
    }
    return "a parameter";
}

// True for the tests that use the condition's number; the other tests ignore it.
bool isComparison(Test test) {
    return test == Test::Greater || test == Test::Less || test == Test::Equals || test == Test::NotEqual;
}

// Why `test` cannot apply to a parameter of `kind`; empty when it can.
std::string mismatch(const std::string& name, AnimatorParameterKind kind, Test test, double value) {
    const std::string what = "'" + name + "' is " + kindWithArticle(kind);
    std::string needsComparison = what + " and needs \"greater\", \"less\", \"equals\" or \"notEqual\"";
    // Each kind accepts its own set of tests. A condition that leaves its test at the default,
    // Trigger, therefore fits a trigger but is refused for a bool, an int or a float.
    switch (kind) {
    case AnimatorParameterKind::Trigger: return test == Test::Trigger ? "" : what + " and takes no comparison";
    case AnimatorParameterKind::Bool:
        return test == Test::IsTrue || test == Test::IsFalse ? "" : what + " and needs \"is\": true or false";
    case AnimatorParameterKind::Int:
        if (!isComparison(test))
            return needsComparison;
        // An int compared with 2.0 passes, as floor(2.0) is 2.0; with 2.5 it is refused, as floor
        // gives 2.0.
        return std::floor(value) == value ? "" : what + " and compares with whole numbers only";
    case AnimatorParameterKind::Float: return isComparison(test) ? "" : needsComparison;
    }
    return {};
}

} // namespace

// `leaving` gets one empty list per state before the body runs, because link() writes into it by
// state index.
AnimatorGraph::AnimatorGraph(const std::vector<AnimatorState>& states, const std::vector<AnimatorParameter>& parameters,
                             const std::vector<AnimatorTransition>& transitions, const std::string& defaultState)
    : states(states), parameters(parameters), defaultState(defaultState), leaving(states.size()),
      layers(layerCountOf(states)) {
    checkNames();
    link(transitions);
}

// The first match wins, so of two states with the same name only the earlier can be reached by
// name. checkNames() relies on this to find duplicates.
int AnimatorGraph::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorGraph::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorGraph::initialState(int layer) const { return stateIndex(initialStateName(states, defaultState, layer)); }

// The default state wins wherever it stands in the list, but only on its own layer. With Idle and
// Run on layer 0, Aim on layer 1 and Run as the default, layer 0 starts in Run and layer 1 in Aim.
std::string AnimatorGraph::initialStateName(const std::vector<AnimatorState>& states, const std::string& defaultState,
                                            int layer) {
    const AnimatorState* first = nullptr;
    for (const AnimatorState& s : states) {
        if (s.layer != layer)
            continue;
        if (s.name == defaultState)
            return s.name;
        if (!first)
            first = &s;
    }
    return first ? first->name : std::string();
}

// Gaps count as layers too: states on layers 0 and 2 give 3, and layer 1 then has no state to
// start in.
int AnimatorGraph::layerCountOf(const std::vector<AnimatorState>& states) {
    int count = 0;
    for (const AnimatorState& s : states)
        count = std::max(count, s.layer + 1);
    return count;
}

std::string AnimatorGraph::faultsOf(std::string_view field) const {
    std::string joined;
    for (const Fault& f : found)
        if (f.field == field)
            joined += (joined.empty() ? "" : "; ") + f.message;
    return joined;
}

void AnimatorGraph::checkNames() {
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Tested before the duplicate check, so a second state with the reserved name gets this
        // message as well.
        if (states[i].name == AnimatorTransition::anyState)
            found.push_back(
                {"states", element(i, "\"Any\" stands for every state in transitions; name the state otherwise")});
        else if (stateIndex(states[i].name) != static_cast<int>(i))
            found.push_back({"states", element(i, "state '" + states[i].name + "' is declared twice")});
    }
    // A name whose lookup gives another index has been declared earlier. Of three equal names the
    // second and third are reported, the first is not.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameterIndex(parameters[i].name) != static_cast<int>(i))
            found.push_back({"parameters", element(i, "parameter '" + parameters[i].name + "' is declared twice")});
    if (!defaultState.empty() && stateIndex(defaultState) < 0)
        found.push_back({"defaultState", "no state '" + defaultState + "' is declared"});
}

// Works in two passes, because a transition from any state must be copied to the states of its
// layer and has to stand ahead of their own links, wherever it was declared.
void AnimatorGraph::link(const std::vector<AnimatorTransition>& transitions) {
    std::vector<std::pair<int, Link>> fromAny;
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        int from = -1;
        Link made;
        // resolve() reports an unknown source as an error, so a negative `from` without an error
        // can only mean any state.
        if (std::string error = resolve(transitions[i], from, made); !error.empty())
            found.push_back({"transitions", element(i, error)});
        else if (from < 0)
            fromAny.emplace_back(state(made.to).layer, std::move(made));
        else
            leaving[static_cast<std::size_t>(from)].push_back(std::move(made));
    }
    // Transitions from any state come first, as they override what a state would do itself.
    for (std::size_t s = 0; s < states.size(); ++s) {
        // With Idle and Run on one layer, Any to Run and Idle to Run, Idle ends up with both links
        // in that order and Run with none.
        std::vector<Link> all;
        for (const auto& [layer, made] : fromAny)
            if (layer == states[s].layer && made.to != static_cast<int>(s))
                all.push_back(made);
        all.insert(all.end(), leaving[s].begin(), leaving[s].end());
        leaving[s] = std::move(all);
    }
}

// Returns the first fault met, or an empty text on success. After a fault `out` may be half
// filled, and link() drops it.
std::string AnimatorGraph::resolve(const AnimatorTransition& transition, int& from, Link& out) const {
    const bool any = transition.from == AnimatorTransition::anyState;
    from = any ? -1 : stateIndex(transition.from);
    if (!any && from < 0)
        return "no state '" + transition.from + "' to leave";
    out.to = stateIndex(transition.to);
    if (out.to < 0)
        return "no state '" + transition.to + "' to enter";
    // Layers run separately, so a transition must stay within one. One from any state has no
    // source layer to compare; link() takes the layer of its target instead.
    if (!any && state(from).layer != state(out.to).layer)
        return "'" + transition.from + "' is on layer " + std::to_string(state(from).layer) + " but '" + transition.to +
               "' on layer " + std::to_string(state(out.to).layer);
    // With neither, nothing would hold the transition back and the state would be left as soon as
    // it was entered.
    if (transition.conditions.empty() && !transition.hasExitTime())
        return "needs conditions or an exit time";
    out.exitTime = transition.exitTime;
    out.duration = transition.duration;
    for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
        Link::Test test{};
        if (std::string error = resolve(transition.conditions[c], test); !error.empty())
            return "condition " + std::to_string(c) + ": " + error;
        out.tests.push_back(test);
    }
    return {};
}

// Fills `out` before checking it; the index may be -1 then, but the error keeps such a test from
// being added to the link.
std::string AnimatorGraph::resolve(const AnimatorTransition::Condition& condition, Link::Test& out) const {
    out = {parameterIndex(condition.parameter), condition.test, condition.value};
    if (out.parameter < 0)
        return "no parameter '" + condition.parameter + "' is declared";
    return mismatch(condition.parameter, parameter(out.parameter).kind, condition.test, condition.value);
}

} // namespace hari

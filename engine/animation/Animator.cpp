/*
 * Runs a state machine with one current state per layer, on a graph built from the component's
 * fields at first use. Each update advances the layers, lets each take at most one transition, and
 * then starts the clip that matches the base layer's state. Parameter values are shared by all
 * layers. Calls that change or look up something by name go through graph() first, because
 * `built`, `values` and `layers` are filled there together; the const queries cannot build it and
 * answer from the fields or with defaults instead.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/ClipAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>

namespace hari {

namespace {

using Test = AnimatorTransition::Condition::Test;

// For a looping state an exit time below 1 recurs on every pass; otherwise it is reached once
// and stays reached.
bool exitTimeReached(float before, float now, float exitTime, bool loop) {
    // Times are counted in passes of the state. The last line asks whether the current pass is
    // beyond the exit time, or whether the step crossed it and wrapped. With exitTime 0.75, a step
    // from 1.6 to 2.1 stands at 0.1 of its pass, but floor(1.35) is greater than floor(0.85), so
    // the crossing counts.
    if (now < exitTime)
        return false;
    if (!loop || exitTime >= 1.0f)
        return true;
    return now - std::floor(now) >= exitTime || std::floor(now - exitTime) > std::floor(before - exitTime);
}

const char* kindName(AnimatorParameterKind kind) {
    // The enumerator's value is the index, so the names must stay in the enumerators' order.
    return EnumNames<AnimatorParameterKind>::names[static_cast<std::size_t>(kind)].data();
}

} // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("states", &Animator::states)
        .field("parameters", &Animator::parameters)
        .field("transitions", &Animator::transitions)
        .field("defaultState", &Animator::defaultState)
        .field("unscaledTime", &Animator::unscaledTime)
        .view("layers", [](const Animator& a) { return a.layersView(); })
        .view("values", [](const Animator& a) { return a.valuesView(); })
        .operation("setTrigger", &Animator::setTrigger)
        .operation("resetTrigger", &Animator::resetTrigger);
    // Each check builds a temporary graph and asks for the faults of one field, so an error is
    // reported at the field that caused it. Capturing the bare pointer is fine because string
    // literals live as long as the program.
    for (const char* field : {"states", "parameters", "transitions", "defaultState"})
        t.check(field, [field](const Animator& a) {
            return AnimatorGraph(a.states, a.parameters, a.transitions, a.defaultState).faultsOf(field);
        });
}

AnimatorGraph& Animator::graph() {
    if (built)
        return *built;
    built.emplace(states, parameters, transitions, defaultState);
    for (const AnimatorGraph::Fault& f : built->faults())
        warnOnce(fmt::format("Animator of '{}': {}: {}", gameObject().name, f.field, f.message));
    // Both lists are indexed by the graph's own numbering, parameter index and layer index, so
    // they are sized here and nowhere else.
    values.assign(built->parameterCount(), Value{});
    layers.assign(static_cast<std::size_t>(built->layerCount()), Layer{});
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers[i].state = built->initialState(static_cast<int>(i));
    return *built;
}

void Animator::onUpdate() {
    // Called for its effect: advance() and takeTransition() use `built` directly.
    graph();
    const Time& time = services().time;
    const float dt = unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // A paused machine takes no transitions either, so nothing moves until time does.
    if (dt <= 0.0f)
        return;
    for (Layer& layer : layers)
        advance(layer, dt);
    playStateClip();
}

// A model on or below the animator moves with it: entering a state of the base layer plays the
// clip of the same name on the first clip animation found there, when it declares one.
void Animator::playStateClip() {
    // During a fade the target's name counts, so its clip starts together with the fade. When the
    // fade ends the target becomes the current state under the same name, and the clip is not
    // started twice.
    const std::string next = nextState(0);
    const std::string state = next.empty() ? currentState(0) : next;
    if (state == clipState)
        return;
    // Stored before the lookup, so a state without a clip is searched for once and not every
    // frame.
    clipState = state;
    // A transition's duration fades the clips as it fades the states.
    const float fade = !layers.empty() && layers[0].next >= 0 ? layers[0].fadeLength : 0.0f;
    if (ClipAnimation* clips = gameObject().getComponentInChildren<ClipAnimation>(); clips && clips->hasClip(state))
        clips->crossFade(state, fade);
}

// While a fade runs, both states' times advance and no transition is considered. With a fade of
// 0.25 s and steps of 0.1 s, the third step reaches 0.3 s: the target takes over at time 0.3, and
// `before` becomes 0.2 so that exit times are tested against the target's own last step.
void Animator::advance(Layer& layer, float dt) {
    if (layer.state < 0)
        return;
    float before = layer.time;
    layer.time += dt;
    if (layer.next >= 0) {
        layer.nextTime += dt;
        layer.fade += dt;
        if (layer.fade < layer.fadeLength)
            return;
        layer.state = layer.next;
        layer.next = -1;
        layer.time = layer.nextTime;
        before = std::max(0.0f, layer.time - dt);
    }
    takeTransition(layer, before);
}

// The first link in the graph's order whose exit time and tests are met wins. A negative exit time
// means the link does not wait for one.
void Animator::takeTransition(Layer& layer, float before) {
    const float length = built->state(layer.state).length;
    const bool loop = built->state(layer.state).loop;
    for (const AnimatorGraph::Link& link : built->outgoing(layer.state)) {
        if (link.exitTime >= 0.0f && !exitTimeReached(before / length, layer.time / length, link.exitTime, loop))
            continue;
        if (!holds(link))
            continue;
        // Triggers are used up when a transition is taken, not when it is tested, so one that
        // waits for an exit time stays set. Layers advanced later in the same update no longer see
        // a trigger cleared here.
        for (const AnimatorGraph::Link::Test& test : link.tests)
            if (test.test == Test::Trigger)
                values[static_cast<std::size_t>(test.parameter)].flag = false;
        enter(layer, link.to, link.duration);
        return;
    }
}

// All tests must pass; a link without tests holds, which leaves its exit time as the sole
// condition. Numbers are compared as double, and Equals has no tolerance.
bool Animator::holds(const AnimatorGraph::Link& link) const {
    for (const AnimatorGraph::Link::Test& test : link.tests) {
        const Value& v = values[static_cast<std::size_t>(test.parameter)];
        const double n = built->parameter(test.parameter).kind == AnimatorParameterKind::Int ? v.whole : v.number;
        bool pass = false;
        switch (test.test) {
        case Test::Trigger:
        case Test::IsTrue: pass = v.flag; break;
        case Test::IsFalse: pass = !v.flag; break;
        case Test::Greater: pass = n > test.value; break;
        case Test::Less: pass = n < test.value; break;
        case Test::Equals: pass = n == test.value; break;
        case Test::NotEqual: pass = n != test.value; break;
        }
        if (!pass)
            return false;
    }
    return true;
}

// Without a duration the whole layer is replaced, which restarts time at 0 and discards a running
// fade. Otherwise the old state stays current until advance() completes the fade.
void Animator::enter(Layer& layer, int state, float seconds) {
    if (seconds <= 0.0f) {
        layer = Layer{state};
        return;
    }
    layer.next = state;
    layer.nextTime = 0.0f;
    layer.fade = 0.0f;
    layer.fadeLength = seconds;
}

// Returns the slot for a parameter, or null after a warning when the name is unknown or the kind
// differs. Kinds are not converted: setFloat() on an Int parameter changes nothing, and getFloat()
// on it gives 0.
Animator::Value* Animator::value(const std::string& name, AnimatorParameterKind kind) {
    const int index = graph().parameterIndex(name);
    if (index < 0) {
        warnOnce(fmt::format("Animator of '{}': no parameter '{}'", gameObject().name, name));
        return nullptr;
    }
    const AnimatorParameterKind declared = built->parameter(index).kind;
    if (declared != kind) {
        warnOnce(fmt::format("Animator of '{}': parameter '{}' is {}, not {}", gameObject().name, name,
                             kindName(declared), kindName(kind)));
        return nullptr;
    }
    return &values[static_cast<std::size_t>(index)];
}

void Animator::setBool(const std::string& name, bool v) {
    if (Value* slot = value(name, AnimatorParameterKind::Bool))
        slot->flag = v;
}

void Animator::setInteger(const std::string& name, int v) {
    if (Value* slot = value(name, AnimatorParameterKind::Int))
        slot->whole = v;
}

void Animator::setFloat(const std::string& name, float v) {
    if (Value* slot = value(name, AnimatorParameterKind::Float))
        slot->number = v;
}

void Animator::setTrigger(const std::string& name) {
    if (Value* slot = value(name, AnimatorParameterKind::Trigger))
        slot->flag = true;
}

void Animator::resetTrigger(const std::string& name) {
    if (Value* slot = value(name, AnimatorParameterKind::Trigger))
        slot->flag = false;
}

bool Animator::getBool(const std::string& name) {
    const Value* slot = value(name, AnimatorParameterKind::Bool);
    return slot && slot->flag;
}

int Animator::getInteger(const std::string& name) {
    const Value* slot = value(name, AnimatorParameterKind::Int);
    return slot ? slot->whole : 0;
}

float Animator::getFloat(const std::string& name) {
    const Value* slot = value(name, AnimatorParameterKind::Float);
    return slot ? slot->number : 0.0f;
}

// A negative `layer` accepts the state wherever it lives; any other number must match the state's
// own layer. `index` receives the state's index, and is usable when the result is not null.
Animator::Layer* Animator::layerOf(const std::string& state, int layer, int& index) {
    index = graph().stateIndex(state);
    if (index < 0) {
        warnOnce(fmt::format("Animator of '{}': no state '{}'", gameObject().name, state));
        return nullptr;
    }
    const int own = built->state(index).layer;
    if (layer >= 0 && layer != own) {
        warnOnce(fmt::format("Animator of '{}': no state '{}' on layer {}", gameObject().name, state, layer));
        return nullptr;
    }
    return &layers[static_cast<std::size_t>(own)];
}

void Animator::play(const std::string& state, int layer, std::optional<float> normalizedTime) {
    int index = -1;
    Layer* at = layerOf(state, layer, index);
    // Without an explicit time, playing the state that already runs leaves it undisturbed. With
    // one, it jumps: 0.5 in a state of length 2 sets the time to 1 s and ends any fade.
    if (!at || (!normalizedTime && at->state == index && at->next < 0))
        return;
    *at = Layer{index, normalizedTime.value_or(0.0f) * built->state(index).length};
}

// The duration is a share of the target state's length: 0.25 of a 2 s state fades for 0.5 s. An
// unknown state gets length 0 here and is warned about in the call below.
void Animator::crossFade(const std::string& state, float normalizedDuration, int layer) {
    const int index = graph().stateIndex(state);
    const float length = index >= 0 ? built->state(index).length : 0.0f;
    crossFadeInFixedTime(state, normalizedDuration * length, layer);
}

void Animator::crossFadeInFixedTime(const std::string& state, float seconds, int layer) {
    int index = -1;
    Layer* at = layerOf(state, layer, index);
    if (!at)
        return;
    // A fade already under way is cut short: its target becomes the state being left.
    if (at->next >= 0)
        *at = Layer{at->next, at->nextTime};
    enter(*at, index, seconds);
}

void Animator::warnOnce(const std::string& text) {
    // insert() tells whether the text is new, so a mistake repeated each frame is logged once.
    if (warned.insert(text).second)
        log::warning("{}", text);
}

const Animator::Layer* Animator::layerAt(int layer) const {
    if (!built || layer < 0 || layer >= static_cast<int>(layers.size()))
        return nullptr;
    return &layers[static_cast<std::size_t>(layer)];
}

std::string Animator::currentState(int layer) const {
    // Before the graph exists, the name of the state the layer would start in is worked out from
    // the fields, so asking does not build anything.
    if (!built)
        return AnimatorGraph::initialStateName(states, defaultState, layer);
    const Layer* at = layerAt(layer);
    return at && at->state >= 0 ? built->state(at->state).name : std::string();
}

float Animator::normalizedTime(int layer) const {
    const Layer* at = layerAt(layer);
    // Not wrapped for loops: 5 s into a looping state of length 2 gives 2.5, two full passes and a
    // half.
    return at && at->state >= 0 ? at->time / built->state(at->state).length : 0.0f;
}

bool Animator::isInTransition(int layer) const {
    const Layer* at = layerAt(layer);
    return at && at->next >= 0;
}

std::string Animator::nextState(int layer) const {
    const Layer* at = layerAt(layer);
    return at && at->next >= 0 ? built->state(at->next).name : std::string();
}

nlohmann::json Animator::layersView() const {
    const int count = built ? built->layerCount() : AnimatorGraph::layerCountOf(states);
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string name = currentState(i);
        nlohmann::json layer = {{"state", name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name)},
                                {"normalizedTime", normalizedTime(i)}};
        if (const Layer* at = layerAt(i); at && at->next >= 0) {
            layer["next"] = nextState(i);
            // enter() sets `next` along with a positive fade length, so this does not divide by
            // zero.
            layer["transition"] = at->fade / at->fadeLength;
        }
        out.push_back(std::move(layer));
    }
    return out;
}

nlohmann::json Animator::valuesView() const {
    nlohmann::json out = nlohmann::json::object();
    const std::vector<AnimatorParameter>& declared = parameters;
    // Before the graph is built the declared parameters are listed with default values, so
    // `values` is not indexed while it may still be empty.
    for (std::size_t i = 0; i < (built ? built->parameterCount() : declared.size()); ++i) {
        const AnimatorParameter& p = built ? built->parameter(static_cast<int>(i)) : declared[i];
        const Value v = built ? values[i] : Value{};
        if (p.kind == AnimatorParameterKind::Int)
            out[p.name] = v.whole;
        else if (p.kind == AnimatorParameterKind::Float)
            out[p.name] = v.number;
        else
            out[p.name] = v.flag;
    }
    return out;
}

} // namespace hari

#pragma once

#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hari {

class ClipAnimation;

/// A state machine per object: named states on one or more layers, parameters that game code
/// sets, and transitions taken when their conditions hold. Each frame every layer advances by
/// the frame's game time and takes at most one transition. The declarations are read once, at
/// the first call or update; names asked for at run time that are not declared are warned
/// about once each and change nothing.
class Animator final : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    /// The state its layer starts in; a layer without one starts in its first state.
    std::string defaultState;
    /// Advance by real time, so the machine keeps running while the game is paused.
    bool unscaledTime = false;

    void onUpdate() override;

    void setBool(const std::string& name, bool value);
    void setInteger(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    /// Raises a trigger; it stays raised until a transition that tests it is taken.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    /// Current values; false or 0 for a name that is not a parameter of that kind.
    bool getBool(const std::string& name);
    int getInteger(const std::string& name);
    float getFloat(const std::string& name);

    /// Switches to `state` at once, on `layer` (-1: the state's own layer). Without a
    /// normalized time, a state that is already playing goes on undisturbed.
    void play(const std::string& state, int layer = -1, std::optional<float> normalizedTime = {});
    /// Fades into `state` over `normalizedDuration` × the length of `state`.
    void crossFade(const std::string& state, float normalizedDuration, int layer = -1);
    /// Fades into `state` over `seconds`.
    void crossFadeInFixedTime(const std::string& state, float seconds, int layer = -1);

    /// Name of the state `layer` is in (the one being left during a cross-fade); empty when none.
    std::string currentState(int layer = 0) const;
    /// Time spent in the current state in passes of its length (1.5 = halfway into the second).
    float normalizedTime(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    /// The state being faded into; empty when not in transition.
    std::string nextState(int layer = 0) const;

    static void describe(TypeBuilder<Animator>& t);

private:
    /// Where one layer stands.
    struct Layer {
        int state = -1;
        float time = 0.0f;
        int next = -1;
        float nextTime = 0.0f;
        float fade = 0.0f;
        float fadeLength = 0.0f;
    };
    /// A parameter's value; which member counts depends on its kind.
    struct Value {
        bool flag = false;
        int whole = 0;
        float number = 0.0f;
    };

    AnimatorGraph& graph();
    Value* value(const std::string& name, AnimatorParameterKind kind);
    Layer* layerOf(const std::string& state, int layer, int& index);
    void advance(Layer& layer, float dt);
    void playLayerClips(ClipAnimation& clips);
    void takeTransition(Layer& layer, float before);
    bool holds(const AnimatorGraph::Link& link) const;
    void enter(Layer& layer, int state, float seconds);
    void warnOnce(const std::string& text);
    void playStateClip();
    const Layer* layerAt(int layer) const;
    nlohmann::json layersView() const;
    nlohmann::json valuesView() const;

    std::optional<AnimatorGraph> built;
    std::vector<Layer> layers;
    std::vector<Value> values;
    std::set<std::string, std::less<>> warned;
    /// The state of layer 0 whose clip was last played.
    std::string clipState;
    /// The state whose clip each layer above the first last played.
    std::vector<std::string> layerClipStates;
};

} // namespace hari

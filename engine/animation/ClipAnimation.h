#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace hari {

/// Legacy clip animation: named clips of keyframes played one at a time by name. The
/// playhead advances by game time; keys are applied every frame, and events fire once per
/// pass as the playhead passes them. A clip that plays once stops at its end and leaves its
/// last pose. Starting a clip puts back, on every object an earlier clip moved and this one
/// does not, the place, turn and size it had before any clip moved it, so no pose outlives the
/// clip that made it. Clip names asked for at run time that are not declared are warned about once
/// each and change nothing.
class ClipAnimation final : public Component {
public:
    std::vector<AnimationClip> clips;
    /// The clip play() without a name plays.
    std::string defaultClip;
    /// Play the default clip when the component is created.
    bool playOnCreate = false;

    void onCreate() override;
    void onUpdate() override;

    /// Plays `name` (the default clip when empty) from its start, stopping any other clip;
    /// a clip that is already playing goes on undisturbed.
    void play(const std::string& name = {});
    /// Plays `name` as play() does, but over `seconds` mixes it in over the pose of the clip it
    /// replaces, which plays on beneath it until the fade ends.
    void crossFade(const std::string& name, float seconds);
    /// Stops whatever plays; the pose stays.
    void stop();
    /// Stops `name` if it is the clip playing.
    void stop(const std::string& name);
    /// Adds a clip another component of the object brings (a model's), unless one of its name
    /// is declared; it starts at once when it is the default clip played on creation.
    void addBroughtClip(AnimationClip clip);
    /// True when a clip named `name` is declared.
    bool hasClip(const std::string& name) const { return clipIndex(name) >= 0; }
    /// True while any clip plays.
    bool isPlaying() const { return current >= 0; }
    /// True while the clip `name` plays.
    bool isPlaying(const std::string& name) const;
    /// The clip playing; empty when none.
    std::string playingClip() const;
    /// Seconds into the current pass of the clip playing.
    float clipTime() const { return at; }

    static void describe(TypeBuilder<ClipAnimation>& t);

private:
    int clipIndex(const std::string& name) const;
    void advance(const AnimationClip& clip, float dt);
    void sample(const AnimationClip& clip, float t);
    void setWeight(GameObject& target, int shape, float weight);
    /// Sets the properties `clip`'s curves move on `on` (the clip's targets), `share` of the way
    /// from where they are.
    void apply(const AnimationClip& clip, float t, const std::vector<Ref<GameObject>>& on, float share);
    void easeToRest(const AnimationClip& clip, float share);
    /// Fires the events in [from, to), or [from, to] with `throughEnd`; false when an event
    /// started or stopped a clip, which ends this pass.
    bool fire(const AnimationClip& clip, float from, float to, bool throughEnd);
    void call(const AnimationClip& clip, const AnimationClip::Event& event);
    void halt();
    /// Puts back the rest pose of what `clip` leaves alone and notes the rest pose of what it
    /// moves for the first time; `targets` are the clip's.
    void settleRestPoses(const AnimationClip& clip);
    void warnOnce(const std::string& text);
    static std::string checkClips(const ClipAnimation& c);
    static std::string checkDefaultClip(const ClipAnimation& c);
    /// The names of the clips the object's ClipSource components bring.
    std::vector<std::string> broughtClips() const;

    int current = -1;
    float at = 0.0f;
    /// Counts starts and stops, so a pass can tell when an event changed what plays.
    std::uint64_t starts = 0;
    std::vector<Ref<GameObject>> targets;
    /// The clip a cross-fade is leaving, which goes on playing under the new one until the
    /// fade's length has passed; clip -1 when none.
    struct Fade {
        int clip = -1;
        float at = 0.0f;
        float length = 0.0f;
        float elapsed = 0.0f;
        std::vector<Ref<GameObject>> targets;
    };
    Fade fading;
    /// A transform property of an object as it was before any clip moved it.
    struct RestPose {
        Ref<GameObject> target;
        AnimationClip::Property property;
        math::Vec3 value;
        math::Quat rotation;
    };
    std::vector<RestPose> rests;
    std::set<std::string, std::less<>> warned;
};

} // namespace hari

/*
 * Moves one clip's playhead per update, poses the objects its curves name and fires its events,
 * with an optional fade from the clip before and a second, masked clip written on top. Starting a
 * clip resolves its curve paths into targets, settles rest poses and samples the first pose;
 * onUpdate then goes through advance, which samples and then fires. Targets are paired with curves
 * by index, and the playing, fading and masked clips are held as indices into clips, so neither
 * list may be reordered while in use. The starts counter ties it together: play and halt raise it,
 * and fire compares it to notice that an event changed what plays.
 */
#include "engine/animation/ClipAnimation.h"

#include "engine/animation/ClipSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace hari {

namespace {

using Property = AnimationClip::Property;

// The most times a looping clip's events fire in one frame; the shortest clip a file may
// give passes far fewer times in the longest frame.
constexpr int maxPassesPerFrame = 1000;

// Splits "Type.Operation" at the last dot, so namespaced types ("events.ReloadScene") keep
// theirs; without a dot the whole text is a message name.
bool splitCall(const std::string& call, std::string& type, std::string& operation) {
    // For "events.ReloadScene.Run" the type is "events.ReloadScene" and the operation "Run".
    // Without a dot both outputs are left as they were.
    const std::size_t dot = call.rfind('.');
    if (dot == std::string::npos)
        return false;
    type = call.substr(0, dot);
    operation = call.substr(dot + 1);
    return true;
}

// Why `event` names no operation that can take its argument; empty when it does.
std::string checkEvent(const AnimationClip::Event& event) {
    std::string typeName, operation;
    // A message name cannot be checked here, since it names no component type, so it passes.
    if (!splitCall(event.call, typeName, operation))
        return {};
    const TypeInfo* type = types().find(typeName);
    if (!type)
        return "no component type '" + typeName + "'";
    const OperationInfo* op = type->operation(operation);
    if (!op)
        return typeName + " has no operation '" + operation + "'";
    // The fitted arguments are thrown away; what counts is whether fitArgs reports a fault for the
    // operation's kinds.
    Args fitted;
    if (std::string fault = fitArgs(event.args, op->kinds, fitted); !fault.empty())
        return typeName + "." + operation + " " + fault;
    return {};
}

// Returns the first fault found, curves before events, or an empty string when there is none. An
// empty curve path means the component's own object and needs no lookup.
std::string checkClip(const ClipAnimation& c, const AnimationClip& clip) {
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        const std::string& path = clip.curves[i].path;
        if (!path.empty() && !c.gameObject().find(path))
            return "curves: element " + std::to_string(i) + ": no object at '" + path + "'";
    }
    for (std::size_t i = 0; i < clip.events.size(); ++i)
        if (std::string error = checkEvent(clip.events[i]); !error.empty())
            return "events: element " + std::to_string(i) + ": " + error;
    return {};
}

} // namespace

// The cast on stop picks the overload without a name, because the bare member name would be
// ambiguous. The "playing" view gives null rather than an empty string when no clip plays.
void ClipAnimation::describe(TypeBuilder<ClipAnimation>& t) {
    t.field("clips", &ClipAnimation::clips)
        .field("defaultClip", &ClipAnimation::defaultClip)
        .field("playOnCreate", &ClipAnimation::playOnCreate)
        .view("playing",
              [](const ClipAnimation& c) {
                  return c.isPlaying() ? nlohmann::json(c.playingClip()) : nlohmann::json(nullptr);
              })
        .view("time", [](const ClipAnimation& c) { return c.clipTime(); })
        .operation("play", &ClipAnimation::play)
        .operation("stop", static_cast<void (ClipAnimation::*)()>(&ClipAnimation::stop))
        .check("clips", &ClipAnimation::checkClips)
        .check("defaultClip", &ClipAnimation::checkDefaultClip);
}

// ClipSource does not derive from Component, so sources are found by casting across from each
// component of the object.
std::vector<std::string> ClipAnimation::broughtClips() const {
    std::vector<std::string> names;
    for (const auto& part : gameObject().components())
        if (const auto* source = dynamic_cast<const ClipSource*>(part.get()))
            for (std::string& name : source->clipNames())
                names.push_back(std::move(name));
    return names;
}

// An empty default is accepted. A clip that a ClipSource will bring counts as known although it is
// not in clips yet. With 'idle' declared and 'walk' brought, asking for 'run' gives "no clip 'run'
// is declared or in the model (there are 'idle', 'walk')".
std::string ClipAnimation::checkDefaultClip(const ClipAnimation& c) {
    if (c.defaultClip.empty() || c.clipIndex(c.defaultClip) >= 0)
        return {};
    const std::vector<std::string> brought = c.broughtClips();
    if (std::find(brought.begin(), brought.end(), c.defaultClip) != brought.end())
        return {};
    std::string known;
    for (const AnimationClip& clip : c.clips)
        known += (known.empty() ? "'" : ", '") + clip.name + "'";
    for (const std::string& name : brought)
        known += (known.empty() ? "'" : ", '") + name + "'";
    return "no clip '" + c.defaultClip + "' is declared" + (brought.empty() ? "" : " or in the model") +
           (known.empty() ? "" : " (there are " + known + ")");
}

std::string ClipAnimation::checkClips(const ClipAnimation& c) {
    for (std::size_t i = 0; i < c.clips.size(); ++i) {
        // clipIndex returns the first clip of a name, so a repeat shows up as an index other than
        // its own: with 'walk' at 0 and 2, element 2 gets 0 back and is reported.
        std::string error = c.clipIndex(c.clips[i].name) != static_cast<int>(i)
                                ? "clip '" + c.clips[i].name + "' is declared twice"
                                : checkClip(c, c.clips[i]);
        if (!error.empty())
            return "element " + std::to_string(i) + ": " + error;
    }
    return {};
}

// When the default clip is not declared and no source brings any clip, play() is still called, so
// that its warning tells why nothing starts.
void ClipAnimation::onCreate() {
    // A clip that another component brings starts when it is added (see addBroughtClip).
    if (playOnCreate && (clipIndex(defaultClip) >= 0 || broughtClips().empty()))
        play();
}

// A clip already declared under the same name wins and the brought one is dropped. Adding at the
// end keeps the stored clip indices right; inserting earlier would shift them to other clips.
void ClipAnimation::addBroughtClip(AnimationClip clip) {
    if (hasClip(clip.name))
        return;
    clips.push_back(std::move(clip));
    if (playOnCreate && !isPlaying() && clips.back().name == defaultClip)
        play();
}

// The order matters: the fade moves on first, so that advance mixes with this frame's share, and
// the masked clip comes last, so that it overrides the main clip on its branch. A frame with no
// elapsed time changes nothing.
void ClipAnimation::onUpdate() {
    const float dt = services().time.deltaTime;
    if (fading.clip >= 0 && dt > 0.0f) {
        const AnimationClip& old = clips[static_cast<std::size_t>(fading.clip)];
        fading.elapsed += dt;
        // The old clip keeps moving but fires no more events. At 0.9 of a 1 second clip, a 0.3
        // second frame leaves a Once clip at 1.0 and a looping one at 0.2.
        fading.at =
            old.wrap == WrapMode::Once ? std::min(fading.at + dt, old.length) : std::fmod(fading.at + dt, old.length);
        if (fading.elapsed >= fading.length) {
            // The fade is over: what only the old clip moved is at rest exactly, not nearly.
            fading = {};
            if (current >= 0)
                easeToRest(clips[static_cast<std::size_t>(current)], 1.0f);
        }
    }
    if (current >= 0 && dt > 0.0f)
        advance(clips[static_cast<std::size_t>(current)], dt);
    if (overlay.clip >= 0 && dt > 0.0f) {
        const AnimationClip& over = clips[static_cast<std::size_t>(overlay.clip)];
        // Worked out before the playhead is clamped, and acted on only after apply, so that the
        // last pose is written before the overlay is cleared. Masked clips fire no events.
        const bool ends = over.wrap == WrapMode::Once && overlay.at + dt >= over.length;
        overlay.at = over.wrap == WrapMode::Once ? std::min(overlay.at + dt, over.length)
                                                 : std::fmod(overlay.at + dt, over.length);
        apply(over, overlay.at, overlay.targets, 1.0f);
        if (ends)
            overlay = {};
    }
}

void ClipAnimation::playMasked(const std::string& name, const std::string& mask) {
    const int index = clipIndex(name);
    GameObject* branch = mask.empty() ? &gameObject() : gameObject().find(mask);
    if (index < 0 || !branch) {
        warnOnce(fmt::format("ClipAnimation of '{}': no clip '{}' or no object at '{}' to play it on",
                             gameObject().name, name, mask));
        return;
    }
    // Replaces any masked clip already running; the main clip and its playhead are left alone.
    overlay = {index, 0.0f, {}};
    for (const AnimationClip::Curve& curve : clips[static_cast<std::size_t>(index)].curves) {
        GameObject* target = curve.path.empty() ? &gameObject() : gameObject().find(curve.path);
        // Walks up from the curve's object to see whether the mask's object is it or one of its
        // ancestors. A curve outside gets a null target instead of being left out, because apply
        // matches targets to curves by index.
        bool inside = false;
        for (GameObject* at = target; at && !inside; at = at->parent())
            inside = at == branch;
        overlay.targets.emplace_back(inside ? target : nullptr);
    }
    apply(clips[static_cast<std::size_t>(index)], 0.0f, overlay.targets, 1.0f);
}

void ClipAnimation::stopMasked() { overlay = {}; }

void ClipAnimation::crossFade(const std::string& name, float seconds) {
    // The old clip's state is copied before play(), which resets the playhead and refills targets.
    const int from = current;
    const float fromAt = at;
    std::vector<Ref<GameObject>> fromTargets = targets;
    const std::uint64_t before = starts;
    play(name);
    // Only a clip that started in place of another fades in; the first, or one already playing, does not.
    if (seconds <= 0.0f || from < 0 || starts == before || current < 0 || current == from)
        return;
    // play() has just posed the new clip whole, so it is sampled again with the fade in place. The
    // share is then 0, which puts the old clip's transforms back and avoids a jump. The length is
    // above 0 here, so sample can divide by it.
    fading = {from, fromAt, seconds, 0.0f, std::move(fromTargets)};
    sample(clips[static_cast<std::size_t>(current)], at);
}

void ClipAnimation::advance(const AnimationClip& clip, float dt) {
    float from = at;
    float to = at + dt;
    if (clip.wrap == WrapMode::Once) {
        const bool ends = to >= clip.length;
        // The playhead is stored before the events fire, because an event may start another clip
        // and reset it. For a 1 second clip at 0.9 and a 0.2 second frame, the pose is taken at
        // 1.0 and events from 0.9 to 1.0 inclusive fire.
        at = std::min(to, clip.length);
        sample(clip, at);
        // If an event changed what plays, fire returns false and halt is skipped; otherwise it
        // would stop the clip the event had just started.
        if (fire(clip, from, at, ends) && ends)
            halt();
        return;
    }
    at = std::fmod(to, clip.length);
    sample(clip, at);
    // Passes are counted rather than subtracted from the time: against a tiny length the
    // subtraction stops changing a float, and a long frame fires a bounded number of passes.
    const float passes = std::min(std::floor(to / clip.length), static_cast<float>(maxPassesPerFrame));
    // From 0.8 in a 1 second clip, a 0.5 second frame makes one pass: events from 0.8 through 1.0
    // fire here, then those from 0 up to 0.3 in the call after the loop.
    for (int pass = 0; pass < static_cast<int>(passes); ++pass, from = 0.0f)
        if (!fire(clip, from, clip.length, true))
            return;
    fire(clip, from, at, false);
}

void ClipAnimation::sample(const AnimationClip& clip, float t) {
    // While a clip fades in, the one it replaces still poses the objects, and the new one is
    // mixed over that pose by the share of the fade that has passed.
    const float share = fading.clip >= 0 ? std::clamp(fading.elapsed / fading.length, 0.0f, 1.0f) : 1.0f;
    // The old pose is written whole on each sample, so the mix starts from it and not from the
    // last result. Between x 0 and x 10 at share 0.25 this gives 2.5 each time; without the
    // rewrite a second sample would give 4.375.
    if (share < 1.0f) {
        apply(clips[static_cast<std::size_t>(fading.clip)], fading.at, fading.targets, 1.0f);
        easeToRest(clip, share);
    }
    apply(clip, t, targets, share);
}

void ClipAnimation::apply(const AnimationClip& clip, float t, const std::vector<Ref<GameObject>>& on, float share) {
    for (std::size_t i = 0; i < clip.curves.size() && i < on.size(); ++i) {
        GameObject* target = on[i].get();
        // A target is null when its path was not found or when it lies outside a mask.
        if (!target)
            continue;
        const AnimationClip::Curve& curve = clip.curves[i];
        // Most of the time a clip plays alone and its pose is taken whole, with no mixing.
        const bool whole = share >= 1.0f;
        switch (curve.property) {
        case Property::Position:
            target->localPosition =
                whole ? curve.vectorAt(t) : glm::mix(target->localPosition, curve.vectorAt(t), share);
            break;
        case Property::Rotation: {
            const math::Quat turn = math::fromEuler(curve.vectorAt(t));
            target->localRotation = whole ? turn : glm::slerp(target->localRotation, turn, share);
            break;
        }
        case Property::Scale:
            target->localScale = whole ? curve.vectorAt(t) : glm::mix(target->localScale, curve.vectorAt(t), share);
            break;
        case Property::Active:
            // An on/off state cannot be mixed, so the new clip's takes over halfway: in a 0.4
            // second fade, from 0.2 seconds on.
            if (share >= 0.5f)
                target->setActive(curve.activeAt(t));
            break;
        case Property::Weight: setWeight(*target, curve.shape, curve.vectorAt(t).x); break;
        }
    }
}

// What the clip fading out moved and the one fading in leaves alone goes back to its rest
// pose over the fade, rather than at its start or its end.
void ClipAnimation::easeToRest(const AnimationClip& clip, float share) {
    for (const RestPose& rest : rests) {
        GameObject* object = rest.target.get();
        bool moved = false;
        // Compares with targets, which belong to the current clip, so clip must be that one.
        // Object and property must both match: a clip that only turns an object still lets its
        // position ease back.
        for (std::size_t i = 0; i < clip.curves.size() && i < targets.size() && !moved; ++i)
            moved = clip.curves[i].property == rest.property && targets[i].get() == object;
        if (!object || moved)
            continue;
        switch (rest.property) {
        case Property::Position: object->localPosition = glm::mix(object->localPosition, rest.value, share); break;
        case Property::Rotation: object->localRotation = glm::slerp(object->localRotation, rest.rotation, share); break;
        case Property::Scale: object->localScale = glm::mix(object->localScale, rest.value, share); break;
        case Property::Active:
        case Property::Weight: break;
        }
    }
}

// Blend shapes belong to the renderer, so they are reached by name rather than by type.
void ClipAnimation::setWeight(GameObject& target, int shape, float weight) {
    const TypeInfo* shapes = types().find("BlendShapes");
    // The weight is dropped without a message when the type is not registered or the target has no
    // such component.
    if (Component* receiver = shapes ? target.getComponent(*shapes) : nullptr)
        host().call(*receiver, "SetWeight", Args{Arg(shape), Arg(weight)});
}

bool ClipAnimation::fire(const AnimationClip& clip, float from, float to, bool throughEnd) {
    const std::uint64_t playing = starts;
    for (const AnimationClip::Event& event : clip.events) {
        // The end is normally left out, so an event exactly at the playhead waits for the next
        // frame and does not fire in both. At a clip's end there is no next range to catch it,
        // hence throughEnd.
        if (event.t < from || event.t > to || (event.t == to && !throughEnd))
            continue;
        call(clip, event);
        // The remaining events belong to a clip that is no longer the one playing, or to a pass
        // that was restarted, so they are not fired.
        if (starts != playing)
            return false;
    }
    return true;
}

void ClipAnimation::call(const AnimationClip& clip, const AnimationClip::Event& event) {
    std::string typeName, operation;
    if (!splitCall(event.call, typeName, operation)) {
        host().sendMessage(gameObject(), event.call, event.args);
        return;
    }
    // Looked up on each call, since checkEvent confirms the type and its operation but not that
    // this object has the component.
    const TypeInfo* type = types().find(typeName);
    Component* receiver = type ? gameObject().getComponent(*type) : nullptr;
    if (!receiver) {
        log::error("ClipAnimation of '{}': clip '{}' calls {} but the object has no {}", gameObject().name, clip.name,
                   event.call, typeName);
        return;
    }
    host().call(*receiver, operation, event.args);
}

void ClipAnimation::play(const std::string& name) {
    const std::string& wanted = name.empty() ? defaultClip : name;
    const int index = clipIndex(wanted);
    if (index < 0) {
        warnOnce(wanted.empty() ? fmt::format("ClipAnimation of '{}': no default clip", gameObject().name)
                                : fmt::format("ClipAnimation of '{}': no clip '{}'", gameObject().name, wanted));
        return;
    }
    if (index == current)
        return;
    const AnimationClip& clip = clips[static_cast<std::size_t>(index)];
    // Drops a running fade, so the sample below takes the new clip's pose whole.
    fading = {};
    current = index;
    at = 0.0f;
    ++starts;
    targets.clear();
    for (const AnimationClip::Curve& curve : clip.curves) {
        GameObject* target = curve.path.empty() ? &gameObject() : gameObject().find(curve.path);
        if (!target)
            warnOnce(fmt::format("ClipAnimation of '{}': clip '{}' finds no object at '{}'", gameObject().name,
                                 clip.name, curve.path));
        // A missing object still takes a place in the list, to keep targets in step with the
        // curves.
        targets.emplace_back(target);
    }
    // Must come after targets is filled and before sample: once the first keys are applied, they
    // would be noted as the rest pose in place of the original one.
    settleRestPoses(clip);
    sample(clip, 0.0f);
}

void ClipAnimation::settleRestPoses(const AnimationClip& clip) {
    const auto moves = [&](const GameObject* object, Property property) {
        for (std::size_t i = 0; i < clip.curves.size(); ++i)
            if (clip.curves[i].property == property && targets[i].get() == object)
                return true;
        return false;
    };
    // Entries stay in rests after a clip stops, so the next clip can still put back what an
    // earlier one moved.
    for (const RestPose& rest : rests) {
        GameObject* object = rest.target.get();
        if (!object || moves(object, rest.property))
            continue;
        switch (rest.property) {
        case Property::Position: object->localPosition = rest.value; break;
        case Property::Rotation: object->localRotation = rest.rotation; break;
        case Property::Scale: object->localScale = rest.value; break;
        case Property::Active:
        case Property::Weight: break;
        }
    }
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        GameObject* object = targets[i].get();
        const Property property = clip.curves[i].property;
        // On/off states and shape weights get no rest entry, so they keep what the last clip gave
        // them.
        if (!object || property == Property::Active || property == Property::Weight)
            continue;
        const bool known = std::any_of(rests.begin(), rests.end(), [&](const RestPose& r) {
            return r.property == property && r.target.get() == object;
        });
        // Noted once per object and property, since later the object may already hold a clip's
        // pose. Only the member that fits the property is read back: rotation for a turn, value
        // for a position or scale.
        if (!known)
            rests.push_back({object, property, property == Property::Scale ? object->localScale : object->localPosition,
                             object->localRotation});
    }
}

void ClipAnimation::stop() {
    if (current >= 0)
        halt();
}

void ClipAnimation::stop(const std::string& name) {
    const int index = clipIndex(name);
    // An unknown name is warned about, while a declared clip that is not playing is passed over
    // silently.
    if (index < 0)
        warnOnce(fmt::format("ClipAnimation of '{}': no clip '{}'", gameObject().name, name));
    else if (index == current)
        halt();
}

void ClipAnimation::halt() {
    fading = {};
    current = -1;
    at = 0.0f;
    // Counting a stop as well lets fire notice an event that stopped its own clip.
    ++starts;
}

bool ClipAnimation::isPlaying(const std::string& name) const {
    return current >= 0 && clips[static_cast<std::size_t>(current)].name == name;
}

// Tells of the main clip only; a masked clip does not show here or in isPlaying.
std::string ClipAnimation::playingClip() const {
    return current >= 0 ? clips[static_cast<std::size_t>(current)].name : std::string();
}

int ClipAnimation::clipIndex(const std::string& name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void ClipAnimation::warnOnce(const std::string& text) {
    // The whole text is the key, so each component warns once per distinct message, and two
    // unknown clip names give two warnings.
    if (warned.insert(text).second)
        log::warning("{}", text);
}

} // namespace hari

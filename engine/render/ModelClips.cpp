#include "engine/render/ModelClips.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hari {

namespace {

constexpr float rotationKeysPerSecond = 30.0f;
// Past this many Euler keys a rotation curve keeps to its own keys: a clip of two keys a year
// apart must not become a billion of them.
constexpr std::size_t maxRotationSamples = std::size_t{1} << 20;

// When a rotation is sampled: at every key and 30 times a second between (at least once, at
// most 600 times a gap), or at the keys alone where that would pass maxRotationSamples.
std::vector<float> rotationSampleTimes(const std::vector<float>& times) {
    auto steps = [&](std::size_t key) {
        return static_cast<std::size_t>(
            std::clamp(std::ceil((times[key + 1] - times[key]) * rotationKeysPerSecond), 1.0f, 600.0f));
    };
    std::size_t total = 1;
    for (std::size_t key = 0; key + 1 < times.size(); ++key)
        total += steps(key);
    const bool dense = total <= maxRotationSamples;
    std::vector<float> out;
    out.reserve(dense ? total : times.size());
    for (std::size_t key = 0; key + 1 < times.size(); ++key) {
        const std::size_t n = dense ? steps(key) : 1;
        for (std::size_t s = 0; s < n; ++s)
            out.push_back(times[key] + (times[key + 1] - times[key]) * static_cast<float>(s) / static_cast<float>(n));
    }
    out.push_back(times.back());
    return out;
}

// Value of a channel at time t, held at the end keys outside their range. Needs at least one key,
// and times in ascending order for the binary search.
math::Vec4 sample(const ModelAnimation::Channel& c, float t) {
    const auto& times = c.times;
    if (t <= times.front())
        return c.values.front();
    if (t >= times.back())
        return c.values.back();
    // The returns above leave t strictly between the first and last times, so next is at least 1
    // and prev is a valid index.
    const std::size_t next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const std::size_t prev = next - 1;
    if (c.step)
        return c.values[prev];
    const float span = times[next] - times[prev];
    const float f = span > 0.0f ? (t - times[prev]) / span : 0.0f;
    if (c.property != ModelAnimation::Property::Rotation)
        return glm::mix(c.values[prev], c.values[next], f);
    const math::Vec4& a = c.values[prev];
    const math::Vec4& b = c.values[next];
    math::Quat qa, qb;
    qa.x = a.x, qa.y = a.y, qa.z = a.z, qa.w = a.w;
    qb.x = b.x, qb.y = b.y, qb.z = b.z, qb.w = b.w;
    const math::Quat q = glm::slerp(qa, qb, f);
    return {q.x, q.y, q.z, q.w};
}

// The Euler angles nearest to `previous`, so a turn past 360 keeps going rather than
// sweeping back through the other side.
math::Vec3 continuous(math::Vec3 angles, const math::Vec3& previous) {
    // Whole turns leave the orientation unchanged: after a previous 350, an angle of 10 gives
    // round(340 / 360) = 1 and becomes 370.
    for (int k = 0; k < 3; ++k)
        angles[k] += 360.0f * std::round((previous[k] - angles[k]) / 360.0f);
    return angles;
}

AnimationClip::Curve curveOf(const Model& model, const ModelAnimation::Channel& c) {
    AnimationClip::Curve curve;
    curve.path = nodePath(model, c.node);
    if (c.times.empty())
        return curve;
    if (c.property == ModelAnimation::Property::Weight) {
        // Morph targets are driven by the BlendShapes of the model's object, 0 … 100.
        curve.path.clear();
        curve.property = AnimationClip::Property::Weight;
        curve.shape = c.shape;
        for (std::size_t k = 0; k < c.times.size(); ++k)
            curve.keys.push_back({c.times[k], math::Vec3(c.values[k].x * 100.0f, 0.0f, 0.0f)});
        return curve;
    }
    if (c.property != ModelAnimation::Property::Rotation) {
        curve.property = c.property == ModelAnimation::Property::Scale ? AnimationClip::Property::Scale
                                                                       : AnimationClip::Property::Position;
        for (std::size_t k = 0; k < c.times.size(); ++k)
            curve.keys.push_back({c.times[k], math::Vec3(c.values[k])});
        return curve;
    }
    curve.property = AnimationClip::Property::Rotation;
    math::Vec3 previous(0.0f);
    for (const float t : rotationSampleTimes(c.times)) {
        const math::Vec4 v = sample(c, t);
        math::Quat q;
        q.x = v.x, q.y = v.y, q.z = v.z, q.w = v.w;
        const math::Vec3 angles = continuous(math::toEuler(glm::normalize(q)), previous);
        curve.keys.push_back({t, angles});
        previous = angles;
    }
    return curve;
}

} // namespace

std::string nodePath(const Model& model, int index) {
    std::string path;
    for (int n = index; n >= 0; n = model.nodes[static_cast<std::size_t>(n)].parent)
        path = model.nodes[static_cast<std::size_t>(n)].name + (path.empty() ? "" : "/" + path);
    return path;
}

AnimationClip toClip(const Model& model, const ModelAnimation& animation) {
    AnimationClip clip;
    clip.name = animation.name;
    // Keeps the clip's length above zero even when the only keyframe is at time 0.
    clip.length = std::max(animation.length, 0.001f);
    clip.wrap = animation.loop ? WrapMode::Loop : WrapMode::Once;
    for (const ModelAnimation::Channel& c : animation.channels)
        clip.curves.push_back(curveOf(model, c));
    return clip;
}

} // namespace hari

/*
 * Lets chains of bones swing behind the animated pose. onStart() finds the chains and the
 * colliders. Each physics step moves a chain's points towards where the animation would put them,
 * under inertia, gravity and collisions, and after the update the bones are turned to follow those
 * points. The joints carry both the animation's rotations and the ones written here, so `pose` and
 * `written` keep the two apart.
 */
#include "engine/animation/BoneSprings.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace hari {

namespace {

constexpr float earthPull = 9.81f;

// Searches depth first and returns the first match; `under` itself is not tested.
GameObject* findBone(const GameObject& under, const std::string& name) {
    for (const Ref<GameObject>& child : under.children()) {
        GameObject* c = child.get();
        if (!c)
            continue;
        if (c->name == name)
            return c;
        if (GameObject* deeper = findBone(*c, name))
            return deeper;
    }
    return nullptr;
}

// The last joint has no child to point at, so `tip`, in that joint's own space, stands in for one.
math::Vec3 endOf(const GameObject& joint, const math::Vec3& tip) { return joint.transformPoint(tip); }

/// True while every bone of the chain is there (a model swapped or unloaded takes them away).
bool wholeChain(const std::vector<Ref<GameObject>>& joints) {
    return std::all_of(joints.begin(), joints.end(), [](const Ref<GameObject>& j) { return static_cast<bool>(j); });
}

} // namespace

void BoneSprings::onStart() {
    chains.clear();
    colliders.clear();
    collectColliders(gameObject());
    for (const std::string& name : bones) {
        GameObject* bone = findBone(gameObject(), name);
        if (!bone) {
            log::error("BoneSprings on '{}': no bone '{}' below it", gameObject().name, name);
            continue;
        }
        Chain chain;
        // Follows the first child only, so side branches move along with their joint but get no
        // points of their own.
        for (GameObject* joint = bone; joint;
             joint = joint->children().empty() ? nullptr : joint->children().front().get()) {
            chain.joints.emplace_back(joint);
            chain.pose.push_back(joint->localRotation);
            chain.written.push_back(joint->localRotation);
        }
        // One offset per joint, scaled to world units but not rotated. They are taken once here
        // and fix the bone lengths that settle() keeps.
        for (std::size_t k = 0; k < chain.joints.size(); ++k) {
            const GameObject& joint = *chain.joints[k].get();
            const bool last = k + 1 == chain.joints.size();
            chain.offsets.push_back(joint.lossyScale() * (last ? tip : chain.joints[k + 1].get()->localPosition));
        }
        // Equal positions mean no speed, so the chain starts at rest in its pose.
        chain.now = chain.before = animated(chain);
        chains.push_back(std::move(chain));
    }
}

void BoneSprings::collectColliders(const GameObject& object) {
    for (BoneCollider* c : object.getComponents<BoneCollider>())
        colliders.emplace_back(c);
    for (const Ref<GameObject>& child : object.children())
        if (const GameObject* c = child.get())
            collectColliders(*c);
}

// A rotation that differs from the one last written here was set by something else, so it is the
// new pose. An unchanged one is this component's own result; taking it as the pose would make the
// chain chase itself and never swing back.
void BoneSprings::readPose(Chain& chain) {
    for (std::size_t k = 0; k < chain.joints.size(); ++k)
        if (const GameObject* joint = chain.joints[k].get(); joint && joint->localRotation != chain.written[k])
            chain.pose[k] = joint->localRotation;
}

// Builds the points from the stored pose, not from the joints' present rotations, which may hold
// the last swing. The result has one point more than there are joints: three joints give four.
std::vector<math::Vec3> BoneSprings::animated(const Chain& chain) const {
    const GameObject& first = *chain.joints.front().get();
    std::vector<math::Vec3> out{first.position()};
    math::Quat turn = first.parent() ? first.parent()->rotation() : math::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (std::size_t k = 0; k < chain.joints.size(); ++k) {
        turn = turn * chain.pose[k];
        out.push_back(out.back() + turn * chain.offsets[k]);
    }
    return out;
}

void BoneSprings::onPhysicsStep() {
    const float dt = Time::fixedDeltaTime;
    for (Chain& chain : chains) {
        if (!wholeChain(chain.joints))
            continue;
        readPose(chain);
        settle(chain, animated(chain), dt);
    }
}

// Speed is not stored but is the distance between `now` and `before`. Damping and stiffness are
// shares per step, not per second, so a different fixed step changes how the chain feels.
void BoneSprings::settle(Chain& chain, const std::vector<math::Vec3>& target, float dt) {
    const math::Vec3 pull{0.0f, -earthPull * gravity * dt * dt, 0.0f};
    // The root is pinned to the animation. Later points go in order, as each is measured from the
    // one before it, already settled.
    chain.now[0] = chain.before[0] = target[0];
    for (std::size_t k = 1; k < chain.now.size(); ++k) {
        math::Vec3& p = chain.now[k];
        const math::Vec3 moving = (p - chain.before[k]) * (1.0f - std::clamp(damping, 0.0f, 1.0f));
        // Saved before the corrections below, so what they shift also counts as movement in the
        // next step.
        chain.before[k] = p;
        p += moving + pull;
        // With stiffness 0.1, a point 0.5 away from its target moves 0.05 closer; 1 puts it right
        // on the target.
        p += (target[k] - p) * std::clamp(stiffness, 0.0f, 1.0f);
        for (const Ref<BoneCollider>& c : colliders)
            if (const BoneCollider* shape = c.get(); shape && shape->isActiveAndEnabled())
                p = shape->pushOut(p, radius);
        // The bone keeps its length, which may take the point back into a collider a little:
        // the next steps push it out again.
        const math::Vec3 along = p - chain.now[k - 1];
        const float length = glm::length(chain.offsets[k - 1]);
        const float reach = glm::length(along);
        // A point lying on the one before it gives no direction, so the animated bone's is used.
        const math::Vec3 way = reach > 1e-6f ? along / reach : glm::normalize(target[k] - target[k - 1]);
        p = chain.now[k - 1] + way * length;
    }
}

void BoneSprings::onAfterUpdate() {
    for (Chain& chain : chains) {
        if (!wholeChain(chain.joints))
            continue;
        readPose(chain);
        // The whole chain goes back to its pose first, so that the turns below start from the
        // animation and do not pile up from frame to frame.
        for (std::size_t k = 0; k < chain.joints.size(); ++k)
            chain.joints[k].get()->localRotation = chain.pose[k];
        // From root to tip, because turning a joint carries those below it; each `from` must be
        // measured after its parents have turned.
        for (std::size_t k = 0; k < chain.joints.size(); ++k) {
            GameObject& joint = *chain.joints[k].get();
            const bool last = k + 1 == chain.joints.size();
            const math::Vec3 from =
                (last ? endOf(joint, tip) : chain.joints[k + 1].get()->position()) - joint.position();
            const math::Vec3 to = chain.now[k + 1] - chain.now[k];
            // The shortest turn from one direction to the other, applied in world space, leaves
            // the animation's twist about the bone largely intact. Directions too short to
            // normalize are skipped.
            if (glm::length(from) > 1e-6f && glm::length(to) > 1e-6f)
                joint.setRotation(glm::rotation(glm::normalize(from), glm::normalize(to)) * joint.rotation());
            chain.written[k] = joint.localRotation;
        }
    }
}

// The index counts the chains that were built: with a missing second bone, the third name is at
// index 1. Past the end the result is empty.
std::vector<math::Vec3> BoneSprings::points(std::size_t index) const {
    return index < chains.size() ? chains[index].now : std::vector<math::Vec3>{};
}

void BoneSprings::describe(TypeBuilder<BoneSprings>& t) {
    t.field("bones", &BoneSprings::bones)
        .field("stiffness", &BoneSprings::stiffness)
        .field("damping", &BoneSprings::damping)
        .field("gravity", &BoneSprings::gravity)
        .field("radius", &BoneSprings::radius)
        .field("tip", &BoneSprings::tip);
}

} // namespace hari

#pragma once

#include "engine/animation/BoneCollider.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace hari {

/// Swings chains of bones (hair, a skirt, a jacket's tails) after the body that carries them:
/// each named bone, found among this object's descendants, starts a chain that runs down its
/// first children, and ends `tip` beyond the last. The chain's points are moved at the fixed
/// physics rate, so headless runs repeat exactly: pulled by gravity, held back by damping,
/// drawn towards the animated pose by stiffness, kept out of every BoneCollider below this
/// object, and kept at their lengths. After each frame's animation the bones are turned to
/// point along them; a bone the animation turns takes that turn as its new pose.
class BoneSprings final : public Component {
public:
    /// Names of the first bone of each chain.
    std::vector<std::string> bones;
    /// Share (0 … 1) of the way back to the animated pose each point goes per step.
    float stiffness = 0.05f;
    /// Share (0 … 1) of its speed each point loses per step.
    float damping = 0.1f;
    /// Multiple of the earth's pull (9.81 down).
    float gravity = 1.0f;
    /// Thickness of the chains against the colliders, in world units.
    float radius = 0.02f;
    /// End of each chain's last bone, in that bone's own space.
    math::Vec3 tip{0.0f, -0.2f, 0.0f};

    /// Finds the chains and the colliders; a bone name not found is logged.
    void onStart() override;
    void onPhysicsStep() override;
    void onAfterUpdate() override;

    /// The simulated points of chain `index` (its first bone's origin first, the tip last);
    /// empty for a chain that does not exist.
    std::vector<math::Vec3> points(std::size_t index) const;

    static void describe(TypeBuilder<BoneSprings>& t);

private:
    struct Chain {
        std::vector<Ref<GameObject>> joints;
        /// Each joint's local turn in the animated pose, and the one written over it last.
        std::vector<math::Quat> pose;
        std::vector<math::Quat> written;
        /// Per point after the first: the offset from the point before in the previous
        /// joint's space, scaled to world units.
        std::vector<math::Vec3> offsets;
        std::vector<math::Vec3> now;
        std::vector<math::Vec3> before;
    };

    /// Where the animated pose puts each point of `chain`.
    std::vector<math::Vec3> animated(const Chain& chain) const;
    void settle(Chain& chain, const std::vector<math::Vec3>& target, float dt);
    /// Takes up turns the animation gave the joints since they were last written.
    static void readPose(Chain& chain);
    void collectColliders(const GameObject& object);

    std::vector<Chain> chains;
    std::vector<Ref<BoneCollider>> colliders;
};

} // namespace hari

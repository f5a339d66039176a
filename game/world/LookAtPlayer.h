#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Keeps its object (a marker or name plate) turned toward the player about the vertical axis,
/// optionally riding `height` above the object it hung under.
class LookAtPlayer final : public Component {
public:
    /// Keep the object above `parent`.
    bool alignUp = false;
    /// Height above `parent`, units.
    float height = 1.0f;
    /// Unparent the object when it starts.
    bool detachOnStart = false;
    /// Turn gradually.
    bool useSmothRotation = true;
    /// Object to ride above; the former parent when detached.
    Ref<GameObject> parent;
    /// Force the tilt (x angle) to 0.
    bool justY = false;
    /// The object faced: the player, found by its tag when it starts.
    Ref<GameObject> cameraMain;

    /// Detaches when asked and finds the player once.
    void onStart() override;
    /// Rides above the parent and turns toward the player.
    void onPhysicsStep() override;

    static void describe(TypeBuilder<LookAtPlayer>& t) {
        t.field("alignUp", &LookAtPlayer::alignUp)
            .field("height", &LookAtPlayer::height)
            .field("detachOnStart", &LookAtPlayer::detachOnStart)
            .field("useSmothRotation", &LookAtPlayer::useSmothRotation)
            .field("parent", &LookAtPlayer::parent)
            .field("justY", &LookAtPlayer::justY)
            .field("cameraMain", &LookAtPlayer::cameraMain);
    }

private:
    void face(const math::Vec3& target);
};

} // namespace hari::world

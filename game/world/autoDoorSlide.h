#pragma once

#include "engine/assets/AssetName.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace hari::world {

/// Sliding doors that open while a player or an enemy stands in its trigger volume and
/// close `doorOpenDuration` seconds after the last one has left.
class autoDoorSlide final : public Component {
public:
    /// Actors inside the volume now.
    std::vector<Ref<GameObject>> objectsInTriggerZone;
    /// The moving door leaves.
    std::vector<Ref<GameObject>> doors;
    /// Closed local position of each door, recorded when it starts.
    std::vector<math::Vec3> doorsClosedPosition;
    /// Open local position of each door.
    std::vector<math::Vec3> doorsOpenPosition;
    /// Tag (not layer) of the actors that open the doors.
    std::string playerLayerName = "Player";
    /// Second tag of the actors that open the doors.
    std::string enemyLayerName = "Enemy";
    /// Travel speed in units per second.
    float doorSpeed = 3.0f;
    /// Seconds after the last actor leaves before the doors close.
    float doorOpenDuration = 3.0f;
    AssetName<AssetKind::Sound> soundOpenDoor;
    AssetName<AssetKind::Sound> soundCloseDoor;
    /// Plays both sounds; the audio source of its own object, taken when it starts.
    Ref<AudioSource> doorSound;
    /// Game time from which the doors close.
    float doorCloseTime = 0.0f;
    /// True while the doors are opening.
    bool openDoors = false;
    /// True once the close sound has played for the current closing.
    bool playedCloseSound = false;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onUpdate() override;

    static void describe(TypeBuilder<autoDoorSlide>& t) {
        t.field("objectsInTriggerZone", &autoDoorSlide::objectsInTriggerZone)
            .field("doors", &autoDoorSlide::doors)
            .field("doorsClosedPosition", &autoDoorSlide::doorsClosedPosition)
            .field("doorsOpenPosition", &autoDoorSlide::doorsOpenPosition)
            .field("playerLayerName", &autoDoorSlide::playerLayerName)
            .field("enemyLayerName", &autoDoorSlide::enemyLayerName)
            .field("doorSpeed", &autoDoorSlide::doorSpeed)
            .field("doorOpenDuration", &autoDoorSlide::doorOpenDuration)
            .field("soundOpenDoor", &autoDoorSlide::soundOpenDoor)
            .field("soundCloseDoor", &autoDoorSlide::soundCloseDoor)
            .field("doorSound", &autoDoorSlide::doorSound)
            .field("doorCloseTime", &autoDoorSlide::doorCloseTime)
            .field("openDoors", &autoDoorSlide::openDoors)
            .field("playedCloseSound", &autoDoorSlide::playedCloseSound);
    }

private:
    bool opensFor(const GameObject& actor) const;
    bool holds(const GameObject& actor) const;
    void play(const AssetName<AssetKind::Sound>& sound);
    void moveDoors(const std::vector<math::Vec3>& targets);
};

} // namespace hari::world

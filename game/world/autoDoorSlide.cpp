/*
 * Slides a set of door leaves between recorded closed positions and configured open ones. The
 * trigger callbacks keep a list of the actors inside, and that list sets openDoors and the closing
 * time; onUpdate reads both and moves the leaves. onStart has to run first, since it records the
 * closed positions and finds the audio source.
 */
#include "game/world/autoDoorSlide.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace hari::world {

void autoDoorSlide::onStart() {
    // The doors start closed with nothing to announce; if this were false, the first update past
    // doorCloseTime would play the close sound.
    playedCloseSound = true;
    doorSound = gameObject().getComponent<AudioSource>();
    if (!doorSound)
        log::error("autoDoorSlide on '{}': its object has no AudioSource; the doors move silently", gameObject().name);
    objectsInTriggerZone.clear();
    if (doorsOpenPosition.size() < doors.size())
        log::error("autoDoorSlide on '{}': {} doors but only {} open positions; the doors without one stay put",
                   gameObject().name, doors.size(), doorsOpenPosition.size());
    // Sized to match doors, so index i means the same leaf in both lists even when an element is
    // unset.
    doorsClosedPosition.resize(doors.size());
    for (std::size_t i = 0; i < doors.size(); ++i) {
        if (doors[i])
            doorsClosedPosition[i] = doors[i]->localPosition;
        else
            log::error("autoDoorSlide on '{}': doors element {} is not set", gameObject().name, i);
    }
}

bool autoDoorSlide::opensFor(const GameObject& actor) const {
    return actor.tag == playerLayerName || actor.tag == enemyLayerName;
}

// Compares by object identity, so a second collider of an actor already listed does not add it
// twice.
bool autoDoorSlide::holds(const GameObject& actor) const {
    return std::any_of(objectsInTriggerZone.begin(), objectsInTriggerZone.end(),
                       [&](const Ref<GameObject>& inside) { return inside.get() == &actor; });
}

void autoDoorSlide::onTriggerEnter(Collider& other) {
    GameObject& actor = other.gameObject();
    if (!opensFor(actor) || holds(actor))
        return;
    // Empty references go first, or they would count as occupants and keep the opening branch
    // below from running.
    std::erase_if(objectsInTriggerZone, [](const Ref<GameObject>& inside) { return !inside; });
    if (objectsInTriggerZone.empty()) {
        openDoors = true;
        play(soundOpenDoor);
    }
    objectsInTriggerZone.emplace_back(&actor);
}

void autoDoorSlide::onTriggerExit(Collider& other) {
    const GameObject* leaving = &other.gameObject();
    std::erase_if(objectsInTriggerZone,
                  [&](const Ref<GameObject>& inside) { return !inside || inside.get() == leaving; });
    if (!objectsInTriggerZone.empty())
        return;
    openDoors = false;
    playedCloseSound = false;
    // With doorOpenDuration 3, an exit at 12 s gives 15; until then onUpdate leaves the doors
    // where they are.
    doorCloseTime = static_cast<float>(world().time.time) + doorOpenDuration;
}

void autoDoorSlide::onUpdate() {
    if (openDoors) {
        moveDoors(doorsOpenPosition);
        return;
    }
    if (world().time.time < doorCloseTime)
        return;
    // moveDoors runs every frame from here on, so the flag limits the sound to once per closing.
    if (!playedCloseSound) {
        playedCloseSound = true;
        play(soundCloseDoor);
    }
    moveDoors(doorsClosedPosition);
}

void autoDoorSlide::play(const AssetName<AssetKind::Sound>& sound) {
    if (!doorSound)
        return;
    doorSound->clip = sound;
    doorSound->play();
}

void autoDoorSlide::moveDoors(const std::vector<math::Vec3>& targets) {
    const float step = doorSpeed * world().time.deltaTime;
    // Leaves beyond the shorter list have no target and are not moved.
    const std::size_t count = std::min(doors.size(), targets.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!doors[i])
            continue;
        const math::Vec3 from = doors[i]->localPosition;
        const math::Vec3 way = targets[i] - from;
        const float distance = glm::length(way);
        // Turns the step into a share of the remaining way: a step of 0.06 over 1.5 gives 0.04.
        // Over 0.05 it gives 1.2, clamped to 1, so the leaf lands on its target without
        // overshooting. Zero distance skips the division.
        const float t = distance > 0.0f ? std::clamp(step / distance, 0.0f, 1.0f) : 1.0f;
        doors[i]->localPosition = from + way * t;
    }
}

} // namespace hari::world

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Puts `objectToMove` on the position, then the rotation, of `designatedPosition`; with
/// either unset it logs a warning and does nothing.
void placeOnMarker(const Ref<GameObject>& objectToMove, const Ref<GameObject>& designatedPosition);

/// Places an object on a marker when it starts.
class MoveObjectToPosition final : public Component {
public:
    /// Object to place.
    Ref<GameObject> objectToMove;
    /// Marker giving position and rotation.
    Ref<GameObject> designatedPosition;

    /// Places the object.
    void onStart() override { placeOnMarker(objectToMove, designatedPosition); }

    static void describe(TypeBuilder<MoveObjectToPosition>& t) {
        t.field("objectToMove", &MoveObjectToPosition::objectToMove)
            .field("designatedPosition", &MoveObjectToPosition::designatedPosition);
    }
};

/// Places the car (or its driver) on a marker when the player leaves the car.
class SpawnPointCar final : public Component {
public:
    /// Object to place.
    Ref<GameObject> objectToMove;
    /// Marker giving position and rotation.
    Ref<GameObject> designatedPosition;

    /// Places the object.
    void ExitCar() { placeOnMarker(objectToMove, designatedPosition); }

    static void describe(TypeBuilder<SpawnPointCar>& t) {
        t.field("objectToMove", &SpawnPointCar::objectToMove)
            .field("designatedPosition", &SpawnPointCar::designatedPosition)
            .operation("ExitCar", &SpawnPointCar::ExitCar);
    }
};

} // namespace hari::world

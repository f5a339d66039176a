#pragma once

#include "engine/physics/CapsuleHit.h"

namespace hari {

/// Implemented by components that want the contacts of the character capsule on their object:
/// every live component of the moving object that derives from it gets each hit of a move, in
/// component order, before the move returns.
class CapsuleHitListener {
public:
    /// Listeners are destroyed through their component.
    virtual ~CapsuleHitListener() = default;

    /// One contact of the capsule's last move.
    virtual void onCapsuleHit(const CapsuleHit& hit) = 0;
};

} // namespace hari

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hari::world {

/// Which of the player's forms is showing.
enum class PlayerForm { Human, Ghost, Neither };

/// Human when `orang` is active, else Ghost when `hantu` is; Neither otherwise, and when a
/// form it has to look at is not set (logged as a fault of `owner`'s scene).
PlayerForm playerForm(const Component& owner, const Ref<GameObject>& orang, const Ref<GameObject>& hantu);

} // namespace hari::world

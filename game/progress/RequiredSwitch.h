#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace hari::progress {

/// Switches an object the scene must set. An unset or destroyed reference is a fault of the
/// scene: it is logged with `owner`'s class, its object and `field`, and only this switch is
/// skipped.
void setActiveRequired(const Component& owner, std::string_view field, const Ref<GameObject>& object, bool active);

/// Turns a required object on when it is off and off when it is on; an unset one is logged
/// like setActiveRequired.
void toggleRequired(const Component& owner, std::string_view field, const Ref<GameObject>& object);

} // namespace hari::progress

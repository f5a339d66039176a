#pragma once

#include "engine/core/FieldCodec.h"

#include <array>
#include <string_view>

namespace hari::combat {

/// What an enemy is doing about the player.
enum class AIState {
    /// Chasing.
    Moving,
    /// At striking distance, attacking.
    Pausing,
    /// Lost the player.
    Idle
};

} // namespace hari::combat

namespace hari {

template <>
struct EnumNames<combat::AIState> {
    static constexpr auto names = std::to_array<std::string_view>({"Moving", "Pausing", "Idle"});
};

} // namespace hari

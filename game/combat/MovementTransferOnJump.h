#pragma once

#include "engine/core/FieldCodec.h"

#include <array>
#include <string_view>

namespace hari::combat {

/// What a character keeps of a moving platform's motion once it leaves the platform.
enum class MovementTransferOnJump {
    /// Nothing.
    None,
    /// The platform's velocity when leaving it.
    InitTransfer,
    /// That velocity, kept up while airborne.
    PermaTransfer,
    /// It keeps moving with the platform while airborne.
    PermaLocked
};

} // namespace hari::combat

namespace hari {

template <>
struct EnumNames<combat::MovementTransferOnJump> {
    static constexpr auto names =
        std::to_array<std::string_view>({"None", "InitTransfer", "PermaTransfer", "PermaLocked"});
};

} // namespace hari

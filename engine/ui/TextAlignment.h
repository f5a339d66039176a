#pragma once

#include "engine/core/FieldCodec.h"

#include <array>
#include <string_view>

namespace hari {

/// Where text sits inside its rectangle; also the named anchor presets of widget layouts.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Member names of TextAlignment, as scene files write them.
template <>
struct EnumNames<TextAlignment> {
    static constexpr auto names =
        std::to_array<std::string_view>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                         "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
};

} // namespace hari

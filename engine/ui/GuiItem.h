#pragma once

#include "engine/core/ScreenRect.h"
#include "engine/ui/GuiStyle.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

namespace hari {

/// One thing drawn through the immediate-mode interface during a frame.
struct GuiItem {
    /// What was drawn: a label (text only) or a box (a filled rectangle).
    enum class Kind { Label, Box };

    /// What was drawn.
    Kind kind = Kind::Label;
    /// Where it was drawn; a label drawn at a point has no width or height and takes the room
    /// its text needs.
    ScreenRect rect;
    /// The text drawn.
    std::string text;
    /// How the text was drawn.
    GuiStyle style;
};

/// Member names of GuiItem::Kind, as the state dump writes them.
template <>
struct EnumNames<GuiItem::Kind> {
    static constexpr auto names = std::to_array<std::string_view>({"Label", "Box"});
};

/// The item as the state dump shows it.
nlohmann::json toJson(const GuiItem& item);

} // namespace hari

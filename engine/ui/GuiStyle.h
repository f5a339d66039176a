#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAlignment.h"

#include <string>

namespace hari {

/// How an immediate-mode label or box draws its text. Scene files write it as an object with
/// any of "fontSize", "color" and "alignment".
struct GuiStyle {
    /// Size of the letters in pixels, above 0.
    int fontSize = 14;
    /// Colour of the text.
    math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Where the text sits inside the rectangle.
    TextAlignment alignment = TextAlignment::UpperLeft;

    bool operator==(const GuiStyle&) const = default;
};

/// Reads and writes a GuiStyle as a JSON object.
template <>
struct FieldCodec<GuiStyle> {
    static std::string read(const nlohmann::json& v, GuiStyle& out, LoadContext& context);
    static nlohmann::json write(const GuiStyle& v);
};

} // namespace hari

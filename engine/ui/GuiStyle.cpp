/*
 * Converts a text style to and from a JSON object, refusing unknown keys and font sizes of 0 or
 * less.
 */
#include "engine/ui/GuiStyle.h"

namespace hari {

std::string FieldCodec<GuiStyle>::read(const nlohmann::json& v, GuiStyle& out, LoadContext& context) {
    if (!v.is_object())
        return "expected an object with fontSize, color and alignment";
    // Starts from the defaults, so keys left out keep them: {"fontSize": 20} gives white,
    // upper-left text of size 20. `out` is assigned only at the end, so a failed read leaves it
    // unchanged.
    GuiStyle style;
    for (const auto& [key, value] : v.items()) {
        std::string error;
        if (key == "fontSize")
            error = FieldCodec<int>::read(value, style.fontSize, context);
        else if (key == "color")
            error = FieldCodec<math::Color>::read(value, style.color, context);
        else if (key == "alignment")
            error = FieldCodec<TextAlignment>::read(value, style.alignment, context);
        else
            error = "unknown field";
        if (!error.empty())
            return key + ": " + error;
    }
    if (style.fontSize <= 0)
        return "fontSize: must be above 0";
    out = style;
    return {};
}

nlohmann::json FieldCodec<GuiStyle>::write(const GuiStyle& v) {
    return {{"fontSize", v.fontSize},
            {"color", FieldCodec<math::Color>::write(v.color)},
            {"alignment", FieldCodec<TextAlignment>::write(v.alignment)}};
}

} // namespace hari

#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/ScreenRect.h"
#include "engine/ui/TextAlignment.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

namespace hari {

/// One thing the last frame put on the screen, with all it takes to draw it: a canvas widget,
/// an immediate-mode label or box, or a part of the advertisement on top.
struct DrawnItem {
    /// What it is, which decides how it is drawn.
    enum class Kind { Image, Text, TextField, Slider, Button, TouchButton, Joystick, Label, Box };

    /// What it is.
    Kind kind = Kind::Image;
    /// Id and name of the object it came from; empty for immediate-mode items, and the
    /// advertisement's parts are named "Advertisement".
    std::string id, name;
    /// The words shown: a text's or a label's own, a button's label (the first text under it),
    /// each in the chosen language (the interface's string table); a text field's as typed.
    std::string text;
    /// Where it lies on the screen, in pixels from the top-left corner; it may reach past the
    /// screen's edges.
    ScreenRect rect;
    /// The part of rect inside the screen.
    ScreenRect visible;
    /// Tint of an image, fill of a box or a touch control, frame of a button.
    math::Color color{1.0f};
    /// Colour of the letters.
    math::Color textColor{1.0f};
    /// Size of the letters in screen pixels.
    float fontSize = 0.0f;
    /// Where the text sits inside rect.
    TextAlignment alignment = TextAlignment::UpperLeft;
    /// The sprite of an image; empty for a plain rectangle.
    std::string sprite;
    /// The drawn part of an image, or where a slider's value lies in its range, 0..1.
    float fill = 1.0f;
    /// Where a stick's knob is pushed, inside the unit circle (+y up).
    math::Vec2 deflection{0.0f};
    /// Screen pixels per layout pixel of its canvas, for line widths and rounding.
    float scale = 1.0f;
    /// How visible it is, 0..1: the alpha of its letters for texts and labels, of its colour
    /// otherwise.
    float opacity = 1.0f;
    /// A button drawn as a frame of its own (one without an image on its object).
    bool framed = false;
    /// The button keyboard or gamepad confirmation would press; a text field being typed into,
    /// drawn with a caret.
    bool selected = false;
    /// A touch control held by a pointer now.
    bool held = false;
    /// A pointer that goes down on its centre now reaches it: a shown, interactable button or
    /// touch control that nothing drawn later covers there, and no advertisement hides.
    bool takesInput = false;
};

/// Member names of DrawnItem::Kind, as the state dump writes them.
template <>
struct EnumNames<DrawnItem::Kind> {
    static constexpr auto names = std::to_array<std::string_view>(
        {"Image", "Text", "TextField", "Slider", "Button", "TouchButton", "Joystick", "Label", "Box"});
};

/// The item as the state dump shows it: kind, id, name, text, the visible rectangle
/// [x, y, width, height], opacity, takesInput, selected for a button and editing for a text
/// field.
nlohmann::json toJson(const DrawnItem& item);

} // namespace hari

#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/Widget.h"

#include <string>

namespace hari {

/// A line of text on a canvas.
class Text final : public Widget {
public:
    /// What is shown.
    std::string text;
    /// Size of the letters in layout pixels.
    int fontSize = 14;
    /// Colour of the letters.
    math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Where the text sits inside the widget's rectangle.
    TextAlignment alignment = TextAlignment::UpperLeft;

    static void describe(TypeBuilder<Text>& t) {
        t.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment);
    }
};

} // namespace hari

#pragma once

#include "engine/core/Math.h"
#include "engine/core/RecordBuilder.h"
#include "engine/ui/TextAlignment.h"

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

    static void describe(RecordBuilder<GuiStyle>& t) {
        t.field("fontSize", &GuiStyle::fontSize)
            .field("color", &GuiStyle::color)
            .field("alignment", &GuiStyle::alignment)
            .unknownKeysAsFields()
            .check("fontSize", [](const GuiStyle& s) { return s.fontSize > 0 ? "" : "must be above 0"; });
    }
};

} // namespace hari

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/TypeBuilder.h"

#include <string>

namespace hari {

/// A line of text on a canvas.
class Text final : public Component {
public:
    std::string text;
    int fontSize = 14;
    math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// "UpperLeft", "MiddleCenter", ... as the scene author writes it.
    std::string alignment = "UpperLeft";

    static void describe(TypeBuilder<Text>& t) {
        t.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment);
    }
};

} // namespace hari

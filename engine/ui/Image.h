#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Widget.h"

namespace hari {

/// A picture on a canvas: a sprite (or a plain rectangle without one) tinted by a colour and
/// drawn up to its fill amount, as bars and rings use it.
class Image final : public Widget {
public:
    /// Tint multiplied into the sprite.
    math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// The sprite shown; none draws the colour alone.
    AssetName<AssetKind::Sprite> sprite;
    /// A pointer that goes down on it goes no further: the backdrop of a menu that opens over
    /// the game keeps what lies under it from being pressed or held.
    bool blocksPointers = false;

    /// The drawn part, 0 (nothing) to 1 (all of it).
    float fillAmount() const { return fill; }
    /// Sets the drawn part, clamped into 0..1.
    void setFillAmount(float value);

    /// Brings a fill amount written in the scene file into range.
    void onCreate() override;

    static void describe(TypeBuilder<Image>& t) {
        t.field("color", &Image::color)
            .field("sprite", &Image::sprite)
            .field("blocksPointers", &Image::blocksPointers)
            .field("fillAmount", &Image::fill)
            .operation("SetFillAmount", &Image::setFillAmount);
    }

private:
    float fill = 1.0f;
};

} // namespace hari

#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Widget.h"

namespace hari {

/// A bar showing a value between a minimum and a maximum, as health and experience bars do.
/// The value always lies within the range; moving an end of the range moves it along.
class Slider final : public Widget {
public:
    /// Rounds every value set from then on to a whole number.
    bool wholeNumbers = false;

    /// Lower end of the range.
    float minValue() const { return minimum; }
    /// Upper end of the range.
    float maxValue() const { return maximum; }
    /// The value shown, always within the range.
    float value() const { return current; }
    /// Sets the lower end and clamps the value into the new range.
    void setMinValue(float value);
    /// Sets the upper end and clamps the value into the new range.
    void setMaxValue(float value);
    /// Sets the value, clamped into the range (and rounded with wholeNumbers).
    void setValue(float value);
    /// Where the value lies in the range, 0 at the minimum and 1 at the maximum.
    float normalizedValue() const;

    /// Brings values written in the scene file into range.
    void onCreate() override;

    static void describe(TypeBuilder<Slider>& t) {
        t.field("minValue", &Slider::minimum)
            .field("maxValue", &Slider::maximum)
            .field("value", &Slider::current)
            .field("wholeNumbers", &Slider::wholeNumbers)
            .operation("SetValue", &Slider::setValue);
    }

private:
    float minimum = 0.0f;
    float maximum = 1.0f;
    float current = 0.0f;
};

} // namespace hari

#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace hari {

void Slider::setMinValue(float value) {
    minimum = value;
    setValue(current);
}

void Slider::setMaxValue(float value) {
    maximum = value;
    setValue(current);
}

// A range given backwards still holds the value between its two ends.
void Slider::setValue(float value) {
    if (wholeNumbers)
        value = std::round(value);
    current = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
}

float Slider::normalizedValue() const { return maximum == minimum ? 0.0f : (current - minimum) / (maximum - minimum); }

void Slider::onCreate() { setValue(current); }

} // namespace hari

#pragma once

namespace hari::atmosphere {

/// The setting for stored time of day `value`: `day` for 0 (morning) and 1 (midday), `dusk`
/// for 2 (late afternoon), `night` for 3; null for any other value.
template <typename T>
const T* pickByTimeOfDay(int value, const T& day, const T& dusk, const T& night) {
    switch (value) {
    case 0:
    case 1: return &day;
    case 2: return &dusk;
    case 3: return &night;
    default: return nullptr;
    }
}

} // namespace hari::atmosphere

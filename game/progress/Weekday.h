#pragma once

#include <cstdint>

namespace hari::progress {

/// Weekday index of a story day, 0 (Monday) to 6 (Sunday), day 1 being a Monday. The
/// remainder keeps the sign of the dividend, so days before the first give -6 to 0; the
/// arithmetic is widened so that the lowest storable day cannot overflow.
inline int weekdayIndex(int day) { return static_cast<int>((std::int64_t{day} - 1) % 7); }

} // namespace hari::progress

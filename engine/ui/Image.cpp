/*
 * Keeps the fill amount within 0..1, both when set and on creation.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace hari {

void Image::setFillAmount(float value) { fill = std::clamp(value, 0.0f, 1.0f); }

void Image::onCreate() { setFillAmount(fill); }

} // namespace hari

#include "engine/ui/Canvas.h"

#include <algorithm>

namespace hari {

float Canvas::scaleFor(int screenWidth, int screenHeight) const {
    return scaleFor(ScreenRect{0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
}

float Canvas::scaleFor(const ScreenRect& area) const {
    // Scene files cannot give an empty resolution, but code can; it leaves the layout unscaled.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    return std::min(area.width / referenceResolution.x, area.height / referenceResolution.y);
}

} // namespace hari

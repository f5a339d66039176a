#include "engine/ui/Canvas.h"

#include <algorithm>

namespace hari {

float Canvas::scaleFor(int screenWidth, int screenHeight) const {
    // Scene files cannot give an empty resolution, but code can; it leaves the layout unscaled.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    return std::min(static_cast<float>(screenWidth) / referenceResolution.x,
                    static_cast<float>(screenHeight) / referenceResolution.y);
}

} // namespace hari

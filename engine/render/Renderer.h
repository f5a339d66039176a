#pragma once

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderView.h"

namespace hari {

/// Draws a RenderView into the window. The window holds one; headless runs and tests build
/// views without drawing them.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Draws the 3D scene of `view` over the whole screen of `width` × `height` pixels, at
    /// the resolution and anti-aliasing of `quality`.
    virtual void draw(const RenderView& view, int width, int height, const QualityPreset& quality) = 0;
};

} // namespace hari

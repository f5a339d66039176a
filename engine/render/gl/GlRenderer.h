#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlTarget.h"

#include <array>
#include <memory>

namespace hari::gl {

/// The OpenGL renderer: lit and fogged opaque meshes, the sky gradient behind them,
/// see-through meshes, then trails. It keeps to what OpenGL 3.3 core and OpenGL ES 3.0 share and
/// needs a current context from its creation to its end.
class GlRenderer final : public Renderer {
public:
    /// Compiles the shaders and uploads the built-in meshes; shader faults are logged.
    GlRenderer();
    ~GlRenderer() override;

    /// Draws the view; see Renderer.
    void draw(const RenderView& view, int width, int height, const QualityPreset& quality) override;

private:
    void drawSky(const RenderView& view, const glm::mat4& viewProjection);
    /// Draws the opaque items, or the see-through ones.
    void drawMeshes(const RenderView& view, const glm::mat4& viewProjection, bool seeThrough);
    void setLights(const RenderView& view);
    void drawTrails(const RenderView& view, const glm::mat4& viewProjection);

    GlShader meshShader;
    GlShader skyShader;
    GlShader trailShader;
    std::array<std::unique_ptr<GlMesh>, 5> meshes;
    GlTarget target;
    GLuint emptyArray = 0;
    GLuint trailArray = 0;
    GLuint trailBuffer = 0;
};

} // namespace hari::gl

#pragma once

#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowCascades.h"
#include "engine/render/SpotShadows.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlTarget.h"
#include "engine/render/gl/GlTextures.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hari::gl {

/// The OpenGL renderer: the main light's and the shadowing spot lights' shadow maps, then lit,
/// textured and fogged opaque
/// meshes, the sky gradient behind them, see-through meshes, then trails and particles. Lighting is done in
/// linear space and converted for the screen. It keeps to what OpenGL 3.3 core and OpenGL ES 3.0 share and
/// needs a current context from its creation to its end.
class GlRenderer final : public Renderer {
public:
    /// Compiles the shaders and uploads the built-in meshes; shader faults are logged.
    GlRenderer();
    ~GlRenderer() override;

    /// Draws the view; see Renderer.
    void draw(const RenderView& view, int width, int height, const QualityPreset& quality) override;

private:
    /// Which program draws an item: skinned meshes, models with normal, occlusion or emission
    /// maps, and masked materials each take one of their own, so the others pay for none of it.
    struct Variant {
        bool skinned = false;
        bool surfaceMaps = false;
        bool masked = false;
        auto operator<=>(const Variant&) const = default;
    };

    /// The variant that draws `item`, lit (`shaded`) or into a shadow map.
    Variant variantOf(const DrawItem& item, bool shaded) const;
    void drawShadows(const RenderView& view, const QualityPreset& quality);
    /// Draws the depth of every opaque item into each slice of `map`, one matrix per slice.
    void drawDepth(const RenderView& view, GlShadowMap& map, const std::vector<glm::mat4>& slices);
    void drawSky(const RenderView& view, const glm::mat4& viewProjection);
    /// Draws the opaque items, or the see-through ones.
    void drawMeshes(const RenderView& view, const glm::mat4& viewProjection, bool seeThrough);
    void drawMeshes(const RenderView& view, const glm::mat4& viewProjection, bool seeThrough, Variant variant);
    void setLights(const RenderView& view);
    void setShadows(const RenderView& view);
    void setSpotShadows();
    void setFog(const RenderView& view);
    void drawTrails(const RenderView& view, const glm::mat4& viewProjection);
    /// One instanced draw per emitter, each blended as it asks.
    void drawParticles(const RenderView& view);
    /// Applies the player's brightness and contrast to the finished scene.
    void adjustPicture(float brightness, float contrast);
    /// Draws the opaque or the see-through items with the program in use; with `shading` its
    /// colour maps and texture-coordinate source are set too; without it (a shadow map's depth)
    /// items that cast no shadows are left out. Items `frustum` cannot see are left out.
    /// Only the items of `variant` are drawn; `program` is the one in use, which takes each
    /// skinned item's pose.
    void drawItems(const RenderView& view, bool seeThrough, const GlShader* shading, const Frustum& frustum,
                   Variant variant, const GlShader& program);
    /// Binds the maps of a batch's first item; `variant` says which the program reads.
    void bindMaps(const DrawItem& item, Variant variant, const GlShader* shading);
    const GlMesh& meshOf(const DrawItem& item);
    /// The item's primitive with its morph targets applied, in a buffer of its own.
    const GlMesh& morphedMeshOf(const DrawItem& item);

    /// The mesh program for this frame's lights, shadows and fog, compiled when first needed.
    const GlShader& meshProgram(const RenderView& view, Variant variant);
    /// The shadow maps' depth program of `variant`, compiled when first needed.
    const GlShader& depthProgram(Variant variant);

    /// Mesh programs by the lines that set them up (meshDefines).
    std::map<std::string, std::unique_ptr<GlShader>> meshPrograms;
    /// The mesh program of this frame.
    const GlShader* shading = nullptr;
    /// Depth programs by their variant.
    std::map<Variant, std::unique_ptr<GlShader>> depthPrograms;
    GlShader skyShader;
    GlShader trailShader;
    GlShader particleShader;
    GlShader pictureShader;
    std::array<std::unique_ptr<GlMesh>, 5> meshes;
    /// Model primitives by their id, uploaded when first drawn.
    std::map<std::uint64_t, std::unique_ptr<GlMesh>> modelMeshes;
    std::map<std::uint64_t, std::unique_ptr<GlMesh>> morphMeshes;
    GlTarget target;
    GlTextures textures;
    GlShadowMap shadowMap;
    GlShadowMap spotMap;
    /// This frame's cascades; empty when nothing casts shadows.
    std::vector<ShadowCascade> cascades;
    /// This frame's lights in the order they are shaded, and the spot lights' shadows.
    std::vector<LightItem> shadingOrder;
    std::vector<SpotShadow> spotShadows;
    QualityPreset preset;
    GLuint emptyArray = 0;
    GLuint trailArray = 0;
    GLuint trailBuffer = 0;
    GLuint particleArray = 0;
    GLuint particleBuffer = 0;
};

} // namespace hari::gl

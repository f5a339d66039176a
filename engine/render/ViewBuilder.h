#pragma once

#include "engine/core/Object.h"
#include "engine/render/RenderView.h"
#include "engine/render/TrailPath.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hari {

class GameObject;
class ObjectHost;

/// Reads a world into the RenderView a renderer draws: the main camera, the meshes with their
/// materials and blend shapes, the lights, fog, ambient light, sky, trails and particles. It keeps the
/// materials it has read and the trail paths between frames.
class ViewBuilder {
public:
    explicit ViewBuilder(ObjectHost& world);

    /// The view of the world now, for a screen of `width` × `height` pixels.
    const RenderView& build(int width, int height);

private:
    struct Material {
        math::Color color{0.8f, 0.8f, 0.8f, 1.0f};
        math::Vec3 emission{0.0f};
        std::string texture;
        math::Vec2 tiling{1.0f};
    };

    const Material& material(const std::string& name);
    void camera(int width, int height);
    void meshes();
    /// Adds the parts of the models in the world to `opaque` and `seeThrough`.
    void models(std::vector<DrawItem>& seeThrough);
    void lights();
    void atmosphere();
    void trails();
    void particles();

    ObjectHost& world;
    RenderView current;
    std::map<std::string, Material, std::less<>> materials;
    std::map<std::pair<std::uint32_t, std::uint32_t>, TrailPath> paths;
};

/// Mesh space of what `object` draws to world space: its place, turn and size in the world.
glm::mat4 meshToWorld(const GameObject& object);

/// Per-axis factor by which blend-shape weights (0 … 100 each) squash a primitive mesh:
/// shape k flattens axis k mod 3 (X, Y, Z) towards the centre, to a twentieth at weight 100,
/// and the shapes of one axis add up.
math::Vec3 blendShapeScale(const std::vector<float>& weights);

} // namespace hari

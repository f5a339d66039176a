#include "engine/render/ViewBuilder.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/render/BlendShapes.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace hari {

namespace {

constexpr math::Vec3 background{0.1f, 0.1f, 0.12f};

math::Color readColor(const nlohmann::json* definition, const char* key, math::Color fallback) {
    if (!definition || !definition->contains(key))
        return fallback;
    const nlohmann::json& v = (*definition)[key];
    if (!v.is_array() || v.size() < 3)
        return fallback;
    for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), 4); ++i)
        if (v[i].is_number())
            fallback[static_cast<int>(i)] = v[i].get<float>();
    return fallback;
}

glm::mat4 modelOf(const GameObject& object) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), object.position());
    m *= glm::mat4_cast(object.rotation());
    return glm::scale(m, object.lossyScale());
}

} // namespace

math::Vec3 blendShapeScale(const std::vector<float>& weights) {
    math::Vec3 scale{1.0f};
    for (std::size_t k = 0; k < weights.size(); ++k)
        scale[static_cast<int>(k % 3)] -= 0.95f * weights[k] / 100.0f;
    return glm::max(scale, math::Vec3(0.05f));
}

ViewBuilder::ViewBuilder(World& world) : world(world) {}

const RenderView& ViewBuilder::build(int width, int height) {
    camera(width, height);
    meshes();
    lights();
    atmosphere();
    trails();
    return current;
}

const ViewBuilder::Material& ViewBuilder::material(const std::string& name) {
    if (auto found = materials.find(name); found != materials.end())
        return found->second;
    const nlohmann::json* definition = world.assets.find(AssetKind::Material, name.empty() ? "Default" : name);
    Material m;
    m.color = readColor(definition, "color", m.color);
    m.emission = math::Vec3(readColor(definition, "emission", math::Color(0.0f)));
    return materials.emplace(name, m).first->second;
}

void ViewBuilder::camera(int width, int height) {
    const Camera* main = world.mainCamera();
    current.hasCamera = main != nullptr;
    if (!main)
        return;
    const GameObject& eye = main->gameObject();
    current.cameraPosition = eye.position();
    current.view = glm::lookAtLH(current.cameraPosition, current.cameraPosition + eye.forward(), eye.up());
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const float nearClip = std::max(main->nearClip, 0.001f);
    const float farClip = std::max(main->farClip, nearClip * 2.0f);
    const float fov = std::clamp(main->fieldOfView, 1.0f, 179.0f);
    current.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearClip, farClip);
}

void ViewBuilder::meshes() {
    current.items.clear();
    std::vector<DrawItem> seeThrough;
    std::vector<float> distances;
    for (MeshRenderer* renderer : world.findObjectsOfType<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled())
            continue;
        const GameObject& object = renderer->gameObject();
        const Material& m = material(renderer->material.name);
        DrawItem item{renderer->shape, modelOf(object), m.color, m.emission};
        if (const BlendShapes* shapes = object.getComponent<BlendShapes>(); shapes && shapes->isActiveAndEnabled())
            item.shapeScale = blendShapeScale(shapes->weights);
        if (item.color.w < 1.0f) {
            seeThrough.push_back(item);
            distances.push_back(glm::distance(object.position(), current.cameraPosition));
        } else {
            current.items.push_back(item);
        }
    }
    std::vector<std::size_t> order(seeThrough.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return distances[a] > distances[b]; });
    for (std::size_t i : order)
        current.items.push_back(seeThrough[i]);
}

void ViewBuilder::lights() {
    current.lights.clear();
    for (const Light* light : world.findObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled())
            continue;
        const GameObject& object = light->gameObject();
        current.lights.push_back({light->kind, object.position(), object.forward(),
                                  math::Vec3(light->color) * light->intensity, light->range});
    }
}

void ViewBuilder::atmosphere() {
    const RenderSettings& settings = world.render;
    current.fog = settings.fog;
    current.ambient = math::Vec3(settings.ambient);
    const nlohmann::json* sky = settings.sky.name.empty() ? nullptr : world.assets.find(AssetKind::Sky, settings.sky.name);
    const math::Vec3 plain = settings.fog.enabled ? math::Vec3(settings.fog.color) : background;
    current.skyTop = math::Vec3(readColor(sky, "top", math::Color(plain, 1.0f)));
    current.skyHorizon = math::Vec3(readColor(sky, "horizon", math::Color(plain, 1.0f)));
}

void ViewBuilder::trails() {
    current.trails.clear();
    const double now = world.time.time;
    std::map<std::pair<std::uint32_t, std::uint32_t>, TrailPath> kept;
    for (TrailRenderer* trail : world.findObjectsOfType<TrailRenderer>()) {
        if (!trail->isActiveAndEnabled())
            continue;
        const Handle h = trail->handle();
        const std::pair key{h.index, h.generation};
        TrailPath& path = kept[key];
        if (auto old = paths.find(key); old != paths.end())
            path = std::move(old->second);
        path.sample(trail->gameObject().position(), now, trail->time);
        TrailStrip strip = path.strip(current.cameraPosition, trail->width, now, trail->time);
        if (!strip.vertices.empty())
            current.trails.push_back(std::move(strip));
    }
    // A trail that is switched off starts afresh when it comes back, as its ribbon was cleared.
    paths = std::move(kept);
}

} // namespace hari

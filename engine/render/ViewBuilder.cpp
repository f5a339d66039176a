/*
 * Gathers a frame's drawing data from the world's components into one RenderView that is reused
 * from frame to frame. The camera is read first, because sorting see-through items, turning trail
 * ribbons and batching particles all use its position. Opaque items go straight into the item
 * list, while see-through ones wait in a side list and are appended farthest first. Items point
 * into their models, so the view holds a share of each model it draws. Materials stay cached by
 * name, and a trail's path lasts as long as the trail is enabled.
 */
#include "engine/render/ViewBuilder.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlainName.h"
#include "engine/core/Time.h"
#include "engine/render/BlendShapes.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace hari {

namespace {

constexpr math::Vec3 background{0.1f, 0.1f, 0.12f};

// Lays the numbers it finds over the fallback, channel by channel, so an entry that is no number,
// or a missing alpha, keeps the fallback's value: [1, "x", 0] over grey 0.8 gives 1, 0.8, 0. A
// null definition, a missing key or fewer than three entries returns the fallback whole.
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

// Without a "ground" colour on the sky, light from below is this share of the sky's, a little
// warmer, as if bounced off the floor.
constexpr math::Vec3 defaultGround{0.55f, 0.5f, 0.45f};

// One number tiles both axes alike, so 2 gives (2, 2), and a pair sets them apart. Anything else
// counts as no tiling, (1, 1).
math::Vec2 readTiling(const nlohmann::json* definition) {
    if (!definition || !definition->contains("tiling"))
        return math::Vec2(1.0f);
    const nlohmann::json& v = (*definition)["tiling"];
    if (v.is_number())
        return math::Vec2(v.get<float>());
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    return math::Vec2(1.0f);
}

// A bad name is logged and then treated as no texture. As material() caches its result, the
// message comes once for each material rather than every frame.
std::string readTexture(const nlohmann::json* definition, const std::string& material) {
    if (!definition || !definition->contains("texture"))
        return {};
    const nlohmann::json& v = (*definition)["texture"];
    if (v.is_string() && isPlainName(v.get<std::string>()))
        return v.get<std::string>();
    log::error("assets/materials.json, material '{}': \"texture\" must name a file in assets/textures", material);
    return {};
}

// Brightness as the eye weighs it: at intensity 1 pure green counts 0.7152 and pure blue only
// 0.0722. lights() compares these to pick the main light.
float energy(const LightItem& l) {
    return l.intensity * (0.2126f * l.color.x + 0.7152f * l.color.y + 0.0722f * l.color.z);
}

// The built-in shapes' spheres, in mesh space.
const BoundingSphere& shapeBounds(PrimitiveShape shape) {
    // Built on the first call and kept, since it means generating every shape's mesh. The enum
    // value is the index, so the values must run from 0 and the array must be as long as the enum.
    static const std::array<BoundingSphere, 5> spheres = [] {
        std::array<BoundingSphere, 5> out;
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::vector<math::Vec3> points;
            for (const MeshVertex& v : buildPrimitive(static_cast<PrimitiveShape>(i)).vertices)
                points.push_back(v.position);
            out[i] = enclosing(points);
        }
        return out;
    }();
    return spheres[static_cast<std::size_t>(shape)];
}

} // namespace

// Scale applies first, then rotation, then translation. Being made from one of each, the matrix
// can't hold a shear, whereas the chained products in partWorlds can.
glm::mat4 meshToWorld(const GameObject& object) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), object.position());
    m *= glm::mat4_cast(object.rotation());
    return glm::scale(m, object.lossyScale());
}

namespace {

// A negative index means no image. The pointer leads into the model and is good only while the
// model lives, which current.models sees to for the view.
const ModelImage* imageOf(const Model& model, int index) {
    return index >= 0 ? &model.images[static_cast<std::size_t>(index)] : nullptr;
}

// One skinned node's pose for this frame. The matrices are shared, so all the node's primitives
// use one copy, and null matrices mark a node without a skin. The plain joint matrices serve
// posedBounds, whose spheres are carried by the joint alone.
struct SkinPose {
    std::shared_ptr<const std::vector<glm::mat4>> matrices;
    std::vector<glm::mat4> jointWorld;
};

// The counterpart of meshToWorld relative to the parent, to be multiplied after the parent's world
// matrix.
glm::mat4 localMatrix(const GameObject& object) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), object.localPosition);
    m *= glm::mat4_cast(object.localRotation);
    return glm::scale(m, object.localScale);
}

// Every part's world matrix, each from its parent's (the nodes come parents first), so a deep
// skeleton costs one product a joint rather than a walk up the chain for each. A part moved
// out from under its node's parent is measured on its own.
std::vector<glm::mat4> partWorlds(const Model& model, const ModelRenderer& renderer) {
    // A missing part keeps the identity here. Children still attached elsewhere don't build on it,
    // as their parent differs from the null expected one and they are measured on their own.
    std::vector<glm::mat4> worlds(model.nodes.size(), glm::mat4(1.0f));
    const glm::mat4 root = meshToWorld(renderer.gameObject());
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const GameObject* part = renderer.parts()[n].get();
        if (!part)
            continue;
        const int up = model.nodes[n].parent;
        // A node without a parent in the model belongs directly under the renderer's own object.
        const GameObject* expected =
            up >= 0 ? renderer.parts()[static_cast<std::size_t>(up)].get() : &renderer.gameObject();
        if (part->parent() != expected)
            worlds[n] = meshToWorld(*part);
        else
            worlds[n] = (up >= 0 ? worlds[static_cast<std::size_t>(up)] : root) * localMatrix(*part);
    }
    return worlds;
}

// Where a skin's joints are this frame: each joint's world matrix, and that after its inverse
// bind matrix, which takes the mesh from where it was bound to where the joint is now.
SkinPose skinPose(const Model& model, const std::vector<glm::mat4>& worlds, int skinIndex) {
    const ModelSkin& skin = model.skins[static_cast<std::size_t>(skinIndex)];
    SkinPose pose;
    // Filled through a pointer to a changeable vector, then handed over as const, because several
    // draw items will share it.
    auto matrices = std::make_shared<std::vector<glm::mat4>>(skin.joints.size());
    pose.jointWorld.resize(skin.joints.size(), glm::mat4(1.0f));
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        // Joints are node indices into worlds, and inverseBind is read at the joint's place in the
        // skin, so it needs an entry for each joint.
        pose.jointWorld[j] = worlds[static_cast<std::size_t>(skin.joints[j])];
        (*matrices)[j] = pose.jointWorld[j] * skin.inverseBind[j];
    }
    pose.matrices = std::move(matrices);
    return pose;
}

// Around every joint's share of the mesh, each carried where its joint is.
BoundingSphere posedBounds(const ModelPrimitive& primitive, const std::vector<glm::mat4>& jointWorld) {
    std::vector<BoundingSphere> shares;
    // A share with a negative radius is left out, so it can't pull the centre towards itself.
    for (std::size_t j = 0; j < primitive.jointBounds.size() && j < jointWorld.size(); ++j)
        if (primitive.jointBounds[j].radius >= 0.0f)
            shares.push_back(primitive.jointBounds[j].transformed(jointWorld[j]));
    if (shares.empty())
        return {};
    math::Vec3 centre(0.0f);
    for (const BoundingSphere& share : shares)
        centre += share.centre;
    // The centre is the mean of the shares' centres and the radius reaches the farthest edge,
    // which covers them all without being the tightest fit. Unit spheres at x = 0 and x = 4 give
    // centre 2 and radius 3.
    centre /= static_cast<float>(shares.size());
    float radius = 0.0f;
    for (const BoundingSphere& share : shares)
        radius = std::max(radius, glm::distance(centre, share.centre) + share.radius);
    return {centre, radius};
}

} // namespace

math::Vec3 blendShapeScale(const std::vector<float>& weights) {
    math::Vec3 scale{1.0f};
    for (std::size_t k = 0; k < weights.size(); ++k)
        scale[static_cast<int>(k % 3)] -= 0.95f * weights[k] / 100.0f;
    // Shapes 0 and 3 both act on X, so weights of 100 and 50 there give 1 − 0.95 − 0.475 = −0.425.
    // The floor stops such sums from mirroring the mesh or flattening it to nothing.
    return glm::max(scale, math::Vec3(0.05f));
}

// Keeps only a reference, so the world must outlive the builder.
ViewBuilder::ViewBuilder(ObjectHost& world) : world(world) {}

// The camera must come first, as later steps measure from its position. The returned reference is
// to the builder's own view, which the next call overwrites.
const RenderView& ViewBuilder::build(int width, int height) {
    camera(width, height);
    meshes();
    lights();
    atmosphere();
    trails();
    particles();
    return current;
}

// Reads a definition on first use and serves the cached copy from then on, so later changes to the
// definition don't show. An empty name looks up "Default" but is cached under the empty name.
// References stay valid as more materials are added, because a std::map doesn't move its entries.
const ViewBuilder::Material& ViewBuilder::material(const std::string& name) {
    if (auto found = materials.find(name); found != materials.end())
        return found->second;
    const nlohmann::json* definition =
        world.services().assets.find(AssetKind::Material, name.empty() ? "Default" : name);
    // Starts from the struct's defaults, which remain wherever the definition is null or lacks a
    // key.
    Material m;
    m.color = readColor(definition, "color", m.color);
    m.emission = math::Vec3(readColor(definition, "emission", math::Color(0.0f)));
    if (const std::string file = readTexture(definition, name); !file.empty())
        m.texture = (world.services().assets.folder() / "textures" / file).string();
    m.tiling = readTiling(definition);
    return materials.emplace(name, m).first->second;
}

void ViewBuilder::camera(int width, int height) {
    const Camera* main = world.mainCamera();
    // Without a camera the other camera fields keep their last values, so hasCamera must be
    // checked before they are relied on.
    current.hasCamera = main != nullptr;
    if (!main)
        return;
    current.cameraPosition = main->gameObject().position();
    current.view = cameraView(*main);
    // A height of zero would divide by zero, so the aspect falls back to square.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const float nearClip = std::max(main->nearClip, 0.001f);
    // The far clip is kept at twice the near one or more, so there is always some depth between
    // them: 0 and 0 become 0.001 and 0.002.
    const float farClip = std::max(main->farClip, nearClip * 2.0f);
    const float fov = std::clamp(main->fieldOfView, 1.0f, 179.0f);
    current.projection = cameraProjection(*main, aspect);
    current.fieldOfView = fov;
    current.aspect = aspect;
    current.nearClip = nearClip;
    current.farClip = farClip;
}

// Model parts and built-in shapes share one see-through list, so the two kinds are sorted against
// each other and blend in the right order.
void ViewBuilder::meshes() {
    current.items.clear();
    std::vector<DrawItem> seeThrough;
    models(seeThrough);
    for (MeshRenderer* renderer : world.findObjectsOfType<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled())
            continue;
        const GameObject& object = renderer->gameObject();
        const Material& m = material(renderer->material.name);
        DrawItem item{renderer->shape, meshToWorld(object), m.color, m.emission};
        // Opacity scales the material's own alpha: 0.5 on a material of alpha 0.5 draws at 0.25.
        item.color.w *= std::clamp(renderer->opacity, 0.0f, 1.0f);
        item.castsShadows = renderer->castShadows;
        item.texture = m.texture;
        item.tiling = m.tiling;
        item.bounds = shapeBounds(item.shape).transformed(item.model);
        // Weights from 0 to 100 only shrink the shape, so the bounds taken from the full shape
        // still enclose it.
        if (const BlendShapes* shapes = object.getComponent<BlendShapes>(); shapes && shapes->isActiveAndEnabled())
            item.shapeScale = blendShapeScale(shapes->weights);
        (item.seeThrough() ? seeThrough : current.items).push_back(std::move(item));
    }
    // Measured once for each item, so the sort's comparisons needn't work out distances again.
    std::vector<float> distances;
    distances.reserve(seeThrough.size());
    for (const DrawItem& item : seeThrough)
        // A skinned item's matrix is the identity; its bounds say where it is.
        distances.push_back(
            glm::distance(item.joints ? item.bounds.centre : math::Vec3(item.model[3]), current.cameraPosition));
    // Sorting indices spares moving whole draw items about and keeps each one matched to its
    // distance.
    std::vector<std::size_t> order(seeThrough.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Farthest first, so nearer surfaces blend over those behind. The stable sort leaves items at
    // equal distance in the order they were gathered.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return distances[a] > distances[b]; });
    for (std::size_t i : order)
        current.items.push_back(seeThrough[i]);
}

void ViewBuilder::models(std::vector<DrawItem>& seeThrough) {
    current.models.clear();
    for (const ModelRenderer* renderer : world.findObjectsOfType<ModelRenderer>()) {
        const std::shared_ptr<const Model>& model = renderer->loaded();
        if (!renderer->isActiveAndEnabled() || !model)
            continue;
        // The items below hold raw pointers to this model's primitives and images, so the view
        // keeps a share of it for as long as it lists them.
        current.models.push_back(model);
        const float opacity = std::clamp(renderer->opacity, 0.0f, 1.0f);
        // Components give weights from 0 to 100, morphing takes fractions: 50 becomes 0.5. With no
        // enabled BlendShapes the list stays empty.
        std::vector<float> weights;
        if (const BlendShapes* shapes = renderer->gameObject().getComponent<BlendShapes>();
            shapes && shapes->isActiveAndEnabled())
            for (float w : shapes->weights)
                weights.push_back(w / 100.0f);
        std::vector<glm::mat4> worlds;
        for (std::size_t n = 0; n < model->nodes.size(); ++n) {
            const GameObject* part = renderer->parts()[n].get();
            if (!part || !part->activeInHierarchy())
                continue;
            // Such a node is drawn only while the node it names is active as well, whatever its
            // own state.
            if (const int with = model->nodes[n].shownWith; with >= 0) {
                const GameObject* leader = renderer->parts()[static_cast<std::size_t>(with)].get();
                if (!leader || !leader->activeInHierarchy())
                    continue;
            }
            // Worked out at the first visible skinned node and reused for the model's other skins,
            // so a model without skins pays nothing.
            if (model->nodes[n].skin >= 0 && worlds.empty())
                worlds = partWorlds(*model, *renderer);
            const SkinPose pose =
                model->nodes[n].skin >= 0 ? skinPose(*model, worlds, model->nodes[n].skin) : SkinPose{};
            for (int p : model->nodes[n].primitives) {
                const ModelPrimitive& primitive = model->primitives[static_cast<std::size_t>(p)];
                DrawItem item;
                // Joint matrices already take the mesh to world space, so placing a skinned part
                // by its own matrix too would move it twice.
                item.model = pose.matrices ? glm::mat4(1.0f) : meshToWorld(*part);
                item.primitive = &primitive;
                item.joints = pose.matrices;
                item.bounds =
                    pose.matrices ? posedBounds(primitive, pose.jointWorld) : primitive.bounds.transformed(item.model);
                // A material named on the renderer replaces those of all the model's primitives.
                // With neither that nor one of its own, a primitive keeps the DrawItem defaults.
                if (!renderer->material.name.empty()) {
                    const Material& m = material(renderer->material.name);
                    item.color = m.color;
                    item.emission = m.emission;
                    item.texture = m.texture;
                } else if (primitive.material >= 0) {
                    const ModelMaterial& m = model->materials[static_cast<std::size_t>(primitive.material)];
                    // glTF colours are linear; the view's are as seen on screen.
                    item.color = math::Color(glm::pow(math::Vec3(m.baseColor), math::Vec3(1.0f / 2.2f)), m.baseColor.w);
                    // Negative emission is cut to zero first, as a fractional power of a negative
                    // number is undefined.
                    item.emission = glm::pow(glm::max(m.emission, math::Vec3(0.0f)), math::Vec3(1.0f / 2.2f));
                    item.image = imageOf(*model, m.image);
                    item.sampling = m.sampling;
                    item.unlit = m.unlit;
                    item.doubleSided = m.doubleSided;
                    item.normalMap = imageOf(*model, m.normalMap);
                    item.occlusionMap = imageOf(*model, m.occlusionMap);
                    item.emissionMap = imageOf(*model, m.emissionMap);
                    item.normalScale = m.normalScale;
                    item.occlusionStrength = m.occlusionStrength;
                    // A masked material's alpha only moves its cut-off: what it keeps is opaque.
                    if (m.alphaCutoff > 0.0f) {
                        // Dividing by the base alpha keeps the same texels once that alpha is set
                        // to 1: a cut-off of 0.4 with base alpha 0.8 becomes 0.5. The tiny floor
                        // avoids dividing by zero.
                        item.alphaCutoff = m.alphaCutoff / std::max(m.baseColor.w, 1e-6f);
                        item.color.w = 1.0f;
                    }
                    item.blended = m.blended;
                }
                // Comes after the masked case has set alpha to 1, so the renderer's opacity counts
                // for masked materials too.
                item.color.w *= opacity;
                if (!primitive.morphPositions.empty())
                    item.morphWeights = weights;
                (item.seeThrough() ? seeThrough : current.items).push_back(std::move(item));
            }
        }
    }
}

void ViewBuilder::lights() {
    current.lights.clear();
    int main = -1;
    for (const Light* light : world.findObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled())
            continue;
        const GameObject& object = light->gameObject();
        // The values are given by position, so they must follow the order of LightItem's fields.
        current.lights.push_back({light->kind, object.position(), object.forward(), math::Vec3(light->color),
                                  light->intensity, light->range, light->shadowStrength, light->shadows});
        // Compares with the best directional light so far. Being strict, it lets the first of
        // equally bright ones stay, and a negative main means none has been found.
        const bool brighter =
            main < 0 || energy(current.lights.back()) > energy(current.lights[static_cast<std::size_t>(main)]);
        if (light->kind == LightKind::Directional && brighter)
            main = static_cast<int>(current.lights.size()) - 1;
    }
    // Tells the reader of the view that the first light is the main directional one, once the
    // rotation below has put it there.
    current.mainLight = main >= 0;
    // Brings the main light to the front and keeps the others in order: with main at 2, A B M C
    // becomes M A B C. At 0 it is already in place.
    if (main > 0)
        std::rotate(current.lights.begin(), current.lights.begin() + main, current.lights.begin() + main + 1);
}

void ViewBuilder::atmosphere() {
    const RenderSettings& settings = world.services().render;
    current.fog = settings.fog;
    current.ambient = math::Vec3(settings.ambient);
    const nlohmann::json* sky =
        settings.sky.name.empty() ? nullptr : world.services().assets.find(AssetKind::Sky, settings.sky.name);
    // With fog on, a sky without colours of its own takes the fog's, so things fading into the
    // distance meet a matching backdrop.
    const math::Vec3 plain = settings.fog.enabled ? math::Vec3(settings.fog.color) : background;
    current.skyTop = math::Vec3(readColor(sky, "top", math::Color(plain, 1.0f)));
    current.skyHorizon = math::Vec3(readColor(sky, "horizon", math::Color(plain, 1.0f)));
    // The ground colour is a factor on the ambient light, channel by channel: ambient 0.4 with the
    // default ground gives 0.22, 0.2, 0.18.
    current.ambientGround = current.ambient * math::Vec3(readColor(sky, "ground", math::Color(defaultGround, 1.0f)));
}

void ViewBuilder::trails() {
    current.trails.clear();
    const double now = world.services().time.time;
    // Only trails enabled this frame are carried over into this map. Replacing paths with it at
    // the end drops those of trails that are gone or switched off.
    std::map<std::pair<std::uint32_t, std::uint32_t>, TrailPath> kept;
    for (TrailRenderer* trail : world.findObjectsOfType<TrailRenderer>()) {
        if (!trail->isActiveAndEnabled())
            continue;
        const Handle h = trail->handle();
        // Both numbers form the key, so a handle that shares an index but not a generation doesn't
        // take over another trail's path.
        const std::pair key{h.index, h.generation};
        TrailPath& path = kept[key];
        if (auto old = paths.find(key); old != paths.end())
            path = std::move(old->second);
        // Sampling before building the strip puts the ribbon's head at the object's present place.
        path.sample(trail->gameObject().position(), now, trail->time);
        TrailStrip strip = path.strip(current.cameraPosition, trail->width, now, trail->time);
        // A path too short for a ribbon adds nothing to the view but is still kept, so it can grow
        // in later frames.
        if (!strip.vertices.empty())
            current.trails.push_back(std::move(strip));
    }
    // A trail that is switched off starts afresh when it comes back, as its ribbon was cleared.
    paths = std::move(kept);
}

void ViewBuilder::particles() {
    current.particles.clear();
    const std::filesystem::path textures = world.services().assets.folder() / "textures";
    for (ParticleEmitter* emitter : world.findObjectsOfType<ParticleEmitter>()) {
        if (!emitter->isActiveAndEnabled() || emitter->liveCount() == 0)
            continue;
        ParticleBatch batch = emitter->batch(current.cameraPosition);
        // An empty name must stay empty, since joining it to the folder would give a path to the
        // folder itself.
        if (!batch.texture.empty())
            batch.texture = (textures / batch.texture).string();
        current.particles.push_back(std::move(batch));
    }
}

} // namespace hari
